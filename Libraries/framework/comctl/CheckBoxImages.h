#pragma once
// The state images of list and tree views with check boxes: image 0 an
// empty box, image 1 a ticked box (state image indices 1 and 2).
#include "framework/comctl/ImageList.h"

HIMAGELIST CreateCheckBoxImages(int size);
