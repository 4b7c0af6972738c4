#pragma once
// Puts back the companion makers that were installed when it was made: the
// installation is process-wide and cannot be undone through the installer,
// and tests that install the program's companions must not change what
// later tests of the same process find.
#include "imageview/view/ImageViewCompanions.h"

class ScopedCompanionMakers {
public:
    ScopedCompanionMakers() : saved_(ImageViewCompanions()) {}
    ~ScopedCompanionMakers() { const_cast<ImageViewCompanionMakers&>(ImageViewCompanions()) = saved_; }
    ScopedCompanionMakers(const ScopedCompanionMakers&) = delete;
    ScopedCompanionMakers& operator=(const ScopedCompanionMakers&) = delete;

private:
    ImageViewCompanionMakers saved_;
};
