#include "imagingui/draw/DrawConversions.h"

CDIBPtr FlattenOnColorForDrawing(const CDIBPtr&, COLORREF) { return {}; }

CDIBPtr ConvertRGB64ToRGB24ForDrawing(const CDIBPtr&) { return {}; }

CDIBPtr ConvertGrey16ToRGB24ForDrawing(const CDIBPtr&) { return {}; }
