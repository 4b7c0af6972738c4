#pragma once
// The looks of the photo effect: for each a key, the number of its display
// name in the string table and the number of its PNG lookup image, both in
// the language module. The dialogs list the looks in this order; the GPU
// effect asks for a look's lookup image.
#include "imaging/buffer/DIBPtr.h"
#include "platform/WinTypes.h"

#include <vector>

// What the GPU photo effect needs of its lookup images.
class IPhotoEffectResourceSource {
public:
    virtual ~IPhotoEffectResourceSource() = default;
    // A new buffer of the lookup image, or empty.
    virtual CDIBPtr LoadResourceImage(UINT imageId) = 0;
};

struct PhotoEffectEntry {
    const wchar_t* key = nullptr;  // null ends the list
    UINT nameId = 0;
    UINT imageId = 0;
};

class CPhotoEffectResourceSource : public IPhotoEffectResourceSource {
public:
    CPhotoEffectResourceSource();
    CPhotoEffectResourceSource(const CPhotoEffectResourceSource& other) = default;

    // The entry at `position`; from position 21 on, the end entry (null key).
    PhotoEffectEntry GetEntry(int position) const;
    // The PNG resource of that number from the language module, decoded.
    CDIBPtr LoadResourceImage(UINT imageId) override;

private:
    std::vector<PhotoEffectEntry> entries_;
};
