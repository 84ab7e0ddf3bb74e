#pragma once
// The whole display tree at once, for code that uses most of it. Each class has its own header:
// Texture, TextureAtlas, Event (touches and events), DisplayObject, Sprite, Quad, Image,
// FrameClip (textures on the animation clock), Tween, Juggler (a stage's animation clock),
// BitmapFont, TextField, NativeText, Button, Stage and NativeStage.
#include "engine/Animatable.h"
#include "engine/BitmapFont.h"
#include "engine/Button.h"
#include "engine/DisplayObject.h"
#include "engine/Event.h"
#include "engine/FrameClip.h"
#include "engine/Image.h"
#include "engine/Juggler.h"
#include "engine/NativeStage.h"
#include "engine/NativeText.h"
#include "engine/Quad.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/TextField.h"
#include "engine/Texture.h"
#include "engine/TextureAtlas.h"
#include "engine/Tween.h"
