#include "metadata/makernotes/MakerNoteTables.h"

namespace {

using F = MakerNoteFormat;

constexpr MakerNoteChoice kCanonMacro[] = {{1, L"Macro"}, {2, L"Normal"}};
constexpr MakerNoteChoice kCanonQuality[] = {{1, L"Economy"}, {2, L"Normal"}, {3, L"Fine"}, {4, L"RAW"},
                                             {5, L"Superfine"}, {130, L"Normal Movie"}};
constexpr MakerNoteChoice kCanonFlash[] = {{0, L"Off"}, {1, L"Auto"}, {2, L"On"}, {3, L"Red-eye reduction"},
                                           {4, L"Slow-sync"}, {16, L"External flash"}};
constexpr MakerNoteChoice kCanonDrive[] = {{0, L"Single-frame"}, {1, L"Continuous"}, {2, L"Movie"}};
constexpr MakerNoteChoice kCanonFocus[] = {{0, L"One-shot AF"}, {1, L"AI Servo AF"}, {2, L"AI Focus AF"},
                                           {3, L"Manual Focus"}, {4, L"Single"}, {5, L"Continuous"},
                                           {6, L"Manual Focus"}};
constexpr MakerNoteChoice kCanonWhiteBalance[] = {{0, L"Auto"}, {1, L"Daylight"}, {2, L"Cloudy"},
                                                  {3, L"Tungsten"}, {4, L"Fluorescent"}, {5, L"Flash"},
                                                  {6, L"Custom"}, {8, L"Shade"}, {9, L"Kelvin"}};

// Tag 1 is the camera-settings array, tag 4 the shot-information array.
constexpr MakerNoteTag kCanon[] = {
    {0x0001, 1, L"Macro Mode", F::Choice, kCanonMacro},
    {0x0001, 3, L"Quality", F::Choice, kCanonQuality},
    {0x0001, 4, L"Flash Mode", F::Choice, kCanonFlash},
    {0x0001, 5, L"Drive Mode", F::Choice, kCanonDrive},
    {0x0001, 7, L"Focus Mode", F::Choice, kCanonFocus},
    {0x0001, 22, L"Lens", F::LensKey},
    {0x0001, 23, L"Long Focal Length", F::Number},
    {0x0001, 24, L"Short Focal Length", F::Number},
    {0x0004, 7, L"White Balance", F::Choice, kCanonWhiteBalance},
    {0x0006, 0, L"Image Type", F::Text},
    {0x0007, 0, L"Firmware Version", F::Text},
    {0x0008, 0, L"File Number", F::Number},
    {0x0009, 0, L"Owner Name", F::Text},
    {0x000C, 0, L"Serial Number", F::Number},
    {0x0010, 0, L"Model ID", F::Number},
    {0x0095, 0, L"Lens Model", F::Text},
};

constexpr MakerNoteChoice kCasioQuality[] = {{1, L"Economy"}, {2, L"Normal"}, {3, L"Fine"}};
constexpr MakerNoteChoice kCasioWhiteBalance[] = {{0, L"Auto"}, {1, L"Daylight"}, {2, L"Shade"},
                                                  {3, L"Tungsten"}, {4, L"Fluorescent"}, {5, L"Manual"}};
constexpr MakerNoteChoice kCasioFocus[] = {{0, L"Normal"}, {1, L"Macro"}};

constexpr MakerNoteTag kCasio[] = {
    {0x0008, 0, L"Quality Mode", F::Choice, kCasioQuality},
    {0x0009, 0, L"Image Size", F::Number},
    {0x000D, 0, L"Focus Mode", F::Choice, kCasioFocus},
    {0x0014, 0, L"ISO Sensitivity", F::Number},
    {0x0019, 0, L"White Balance", F::Choice, kCasioWhiteBalance},
    {0x001D, 0, L"Focal Length", F::Rational},
    {0x2001, 0, L"First Name", F::Text},
    {0x3006, 0, L"Time Zone", F::Text},
};

constexpr MakerNoteChoice kMinoltaQuality[] = {{0, L"Raw"}, {1, L"Super Fine"}, {2, L"Fine"},
                                               {3, L"Standard"}, {4, L"Economy"}, {5, L"Extra Fine"}};

constexpr MakerNoteTag kMinolta[] = {
    {0x0000, 0, L"Maker Note Version", F::ByteText},
    {0x0102, 0, L"Quality", F::Choice, kMinoltaQuality},
    {0x0104, 0, L"Flash Exposure Compensation", F::Rational},
    {0x0107, 0, L"Image Stabilization", F::Number},
    {0x010C, 0, L"Lens", F::Number},
    {0x0114, 0, L"Minolta Image Size", F::Number},
};

constexpr MakerNoteTag kNikon[] = {
    {0x0001, 0, L"Maker Note Version", F::ByteText},
    {0x0002, 1, L"ISO Setting", F::Number},
    {0x0004, 0, L"Quality", F::Text},
    {0x0005, 0, L"White Balance", F::Text},
    {0x0006, 0, L"Sharpening", F::Text},
    {0x0007, 0, L"Focus Mode", F::Text},
    {0x0008, 0, L"Flash Setting", F::Text},
    {0x0009, 0, L"Flash Type", F::Text},
    {0x000B, 0, L"White Balance Fine Tune", F::Number},
    {0x0012, 0, L"Flash Exposure Compensation", F::Numbers},
    {0x001D, 0, L"Serial Number", F::Text},
    {0x0081, 0, L"Tone Compensation", F::Text},
    {0x0083, 0, L"Lens Type", F::Number},
    {0x0084, 0, L"Lens Range", F::Numbers},
    {0x0098, 0, L"Lens", F::NikonLensData},
    {0x00A7, 0, L"Shutter Count", F::Number},
};

constexpr MakerNoteChoice kFujiWhiteBalance[] = {{0, L"Auto"}, {256, L"Daylight"}, {512, L"Cloudy"},
                                                 {768, L"Daylight Fluorescent"}, {769, L"Day White Fluorescent"},
                                                 {770, L"White Fluorescent"}, {1024, L"Incandescent"},
                                                 {1280, L"Flash"}, {3840, L"Custom"}};
constexpr MakerNoteChoice kFujiFocus[] = {{0, L"Auto"}, {1, L"Manual"}};
constexpr MakerNoteChoice kFujiFlash[] = {{0, L"Auto"}, {1, L"On"}, {2, L"Off"}, {3, L"Red-eye reduction"}};

constexpr MakerNoteTag kFujifilm[] = {
    {0x0000, 0, L"Version", F::ByteText},
    {0x0010, 0, L"Internal Serial Number", F::Text},
    {0x1000, 0, L"Quality", F::Text},
    {0x1001, 0, L"Sharpness", F::Number},
    {0x1002, 0, L"White Balance", F::Choice, kFujiWhiteBalance},
    {0x1003, 0, L"Saturation", F::Number},
    {0x1010, 0, L"Fuji Flash Mode", F::Choice, kFujiFlash},
    {0x1021, 0, L"Focus Mode", F::Choice, kFujiFocus},
    {0x1031, 0, L"Picture Mode", F::Number},
};

constexpr MakerNoteChoice kOlympusQuality[] = {{1, L"SQ"}, {2, L"HQ"}, {3, L"SHQ"}, {4, L"RAW"}};
constexpr MakerNoteChoice kOlympusMacro[] = {{0, L"Off"}, {1, L"On"}, {2, L"Super Macro"}};

constexpr MakerNoteTag kOlympus[] = {
    {0x0201, 0, L"Quality", F::Choice, kOlympusQuality},
    {0x0202, 0, L"Macro", F::Choice, kOlympusMacro},
    {0x0204, 0, L"Digital Zoom", F::Rational},
    {0x0207, 0, L"Camera Type", F::Text},
    {0x0209, 0, L"Camera ID", F::Text},
    {0x0404, 0, L"Serial Number", F::Text},
    {0x0500, 0, L"White Balance", F::Number},
    {0x1015, 0, L"White Balance Mode", F::Numbers},
};

constexpr MakerNoteChoice kPentaxQuality[] = {{0, L"Good"}, {1, L"Better"}, {2, L"Best"}, {3, L"TIFF"},
                                              {4, L"RAW"}, {5, L"Premium"}};
constexpr MakerNoteChoice kPentaxWhiteBalance[] = {{0, L"Auto"}, {1, L"Daylight"}, {2, L"Shade"},
                                                   {3, L"Fluorescent"}, {4, L"Tungsten"}, {5, L"Manual"},
                                                   {6, L"Daylight Fluorescent"}, {9, L"Flash"}};
constexpr MakerNoteChoice kPentaxFocus[] = {{0, L"Normal"}, {1, L"Macro"}, {2, L"Infinity"}, {3, L"Manual"},
                                            {4, L"Super Macro"}, {5, L"Pan Focus"}, {16, L"AF-S"}, {17, L"AF-C"}};

constexpr MakerNoteTag kPentax[] = {
    {0x0000, 0, L"Pentax Version", F::Numbers},
    {0x0008, 0, L"Quality", F::Choice, kPentaxQuality},
    {0x000D, 0, L"Focus Mode", F::Choice, kPentaxFocus},
    {0x0014, 0, L"ISO", F::Number},
    {0x0019, 0, L"White Balance", F::Choice, kPentaxWhiteBalance},
    {0x001D, 0, L"Focal Length", F::Number},
    {0x003F, 0, L"Lens", F::PentaxLensKey},
    {0x0229, 0, L"Serial Number", F::Text},
};

constexpr MakerNoteChoice kSonyWhiteBalance[] = {{0, L"Auto"}, {4, L"Custom"}, {5, L"Daylight"},
                                                 {6, L"Cloudy"}, {7, L"Cool White Fluorescent"},
                                                 {8, L"Day White Fluorescent"}, {9, L"Daylight Fluorescent"},
                                                 {10, L"Incandescent2"}, {11, L"Warm White Fluorescent"},
                                                 {14, L"Incandescent"}, {15, L"Flash"}, {17, L"Underwater 1"},
                                                 {18, L"Underwater 2"}};
constexpr MakerNoteChoice kSonyQuality[] = {{0, L"RAW"}, {1, L"Super Fine"}, {2, L"Fine"}, {3, L"Standard"},
                                            {4, L"Economy"}, {5, L"Extra Fine"}, {6, L"RAW + JPEG"}};

constexpr MakerNoteTag kSony[] = {
    {0x0102, 0, L"Quality", F::Choice, kSonyQuality},
    {0x0104, 0, L"Flash Exposure Compensation", F::Rational},
    {0x0115, 0, L"White Balance", F::Choice, kSonyWhiteBalance},
    {0xB000, 0, L"File Format", F::Numbers},
    {0xB001, 0, L"Sony Model ID", F::Number},
    {0xB027, 0, L"Lens", F::LensKey},
    {0xB029, 0, L"Color Mode", F::Number},
    {0xB041, 0, L"Exposure Mode", F::Number},
};

constexpr MakerNoteChoice kPanasonicQuality[] = {{2, L"High"}, {3, L"Normal"}, {6, L"Very High"}, {7, L"Raw"},
                                                 {9, L"Motion Picture"}};
constexpr MakerNoteChoice kPanasonicWhiteBalance[] = {{1, L"Auto"}, {2, L"Daylight"}, {3, L"Cloudy"},
                                                      {4, L"Incandescent"}, {5, L"Manual"}, {8, L"Flash"},
                                                      {10, L"Black & White"}, {11, L"Manual"}, {12, L"Shade"}};
constexpr MakerNoteChoice kPanasonicFocus[] = {{1, L"Auto"}, {2, L"Manual"}, {4, L"Auto, Focus button"},
                                               {5, L"Auto, Continuous"}, {6, L"AF-S"}, {7, L"AF-C"},
                                               {8, L"AF-F"}};

constexpr MakerNoteTag kPanasonic[] = {
    {0x0001, 0, L"Image Quality", F::Choice, kPanasonicQuality},
    {0x0002, 0, L"Firmware Version", F::ByteText},
    {0x0003, 0, L"White Balance", F::Choice, kPanasonicWhiteBalance},
    {0x0007, 0, L"Focus Mode", F::Choice, kPanasonicFocus},
    {0x001A, 0, L"Image Stabilization", F::Number},
    {0x0025, 0, L"Internal Serial Number", F::ByteText},
    {0x0051, 0, L"Lens Type", F::Text},
    {0x0052, 0, L"Lens Serial Number", F::Text},
};

constexpr MakerNoteTag kSamsung[] = {
    {0x0001, 0, L"Maker Note Version", F::ByteText},
    {0x0021, 0, L"Picture Wizard", F::Numbers},
    {0x0043, 0, L"Camera Temperature", F::Rational},
    {0xA002, 0, L"Serial Number", F::Text},
    {0xA003, 0, L"Lens", F::LensKey},
    {0xA013, 0, L"Exposure Compensation", F::Rational},
    {0xA019, 0, L"Sensor Area", F::Numbers},
};

constexpr MakerNoteTag kSigma[] = {
    {0x0002, 0, L"Serial Number", F::Text},
    {0x0003, 0, L"Drive Mode", F::Text},
    {0x0004, 0, L"Resolution Mode", F::Text},
    {0x0005, 0, L"Autofocus Mode", F::Text},
    {0x0006, 0, L"Focus Setting", F::Text},
    {0x0007, 0, L"White Balance", F::Text},
    {0x0008, 0, L"Exposure Mode", F::Text},
    {0x0009, 0, L"Metering Mode", F::Text},
    {0x000A, 0, L"Lens Focal Range", F::Text},
    {0x0016, 0, L"Firmware", F::Text},
};

}  // namespace

std::span<const MakerNoteTag> MakerNoteTagTable(int kind)
{
    switch (kind) {
    case kMakerNoteCanon: return kCanon;
    case kMakerNoteCasio: return kCasio;
    case kMakerNoteMinolta: return kMinolta;
    case kMakerNoteNikon: return kNikon;
    case kMakerNoteFujifilm: return kFujifilm;
    case kMakerNoteOlympus: return kOlympus;
    case kMakerNotePentax: return kPentax;
    case kMakerNoteSony: return kSony;
    case kMakerNotePanasonic: return kPanasonic;
    case kMakerNoteSamsung: return kSamsung;
    case kMakerNoteSigma: return kSigma;
    default: return {};
    }
}
