// Feeds arbitrary bytes to the metadata surgery of each container format:
// the file is taken apart, rewritten with new blocks of every kind the
// format carries (and with each kind removed), and the result taken apart
// again, as the metadata write and its check do.
#include "metawrite/ContainerFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

ByteBlock Text(const std::string& text)
{
    return ByteBlock(text.begin(), text.end());
}

void Rewrite(const ContainerFormat& format, const ByteBlock& file, const MetadataEdit& edit)
{
    ByteBlock out;
    if (!format.rewrite(file, edit, out))
        return;
    MetadataEdit found;
    ByteBlock payload;
    format.read(out, found, payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ByteBlock file(data, data + size);
    const ContainerFormat* format = FindContainerFormat(file);
    if (!format)
        return 0;
    MetadataEdit found;
    ByteBlock payload;
    format->read(file, found, payload);

    MetadataEdit added, removed;
    if (format->carriesExif)
        added.exif = Text(std::string("II*\0\10\0\0\0\0\0\0\0\0\0", 14)), removed.exif = ByteBlock();
    if (format->carriesXmp)
        added.xmp = Text("<x:xmpmeta xmlns:x='adobe:ns:meta/'/>"), removed.xmp = ByteBlock();
    if (format->carriesIptc)
        added.iptc = ByteBlock{0x1C, 2, 90, 0, 4, 'C', 'i', 't', 'y'}, removed.iptc = ByteBlock();
    if (format->carriesIcc)
        added.icc = ByteBlock(200, 7), removed.icc = ByteBlock();
    if (format->carriesComment)
        added.comment = Text("a comment"), removed.comment = ByteBlock();
    Rewrite(*format, file, added);
    Rewrite(*format, file, removed);
    return 0;
}
