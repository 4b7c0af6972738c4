#pragma once
// The opaque iteration position of the framework's lists and maps. Null is
// "no position"; a position stays valid until its element is removed.
struct CollectionPosition;
using POSITION = CollectionPosition*;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1))
