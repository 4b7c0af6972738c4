#include "imagingui/ConversionSeam.h"

CDIBPtr FlattenOnColorForDrawing(const CDIBPtr&, COLORREF) { return {}; }

CDIBPtr ConvertRGB64ToRGB24ForDrawing(const CDIBPtr&) { return {}; }

CDIBPtr ConvertGrey16ToRGB24ForDrawing(const CDIBPtr&) { return {}; }

CDIBPtr ConvertRGBA32ToRGB24ForPaste(const CDIBPtr&) { return {}; }
