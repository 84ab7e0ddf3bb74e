// The headless driver: runs the application on the headless engine (written with the platform layer).
int main() { return 0; }
