// The desktop entry (written with the platform layer).
int main() { return 0; }
