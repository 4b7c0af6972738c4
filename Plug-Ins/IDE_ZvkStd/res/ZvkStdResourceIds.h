#pragma once
// Numbers of the module's own resources, shared by its resource script and
// its code.
#define IDD_JPEG_OPTIONS 100
#define IDC_JPEG_QUALITY 1001
#define IDC_JPEG_QUALITY_SLIDER 1002
#define IDS_JPEG_QUALITY_RANGE 101
