#include "jpeg/JpegSupport.h"

#include <algorithm>

#include <jerror.h>

namespace {

[[noreturn]] void ErrorExit(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    std::longjmp(errors->jump, 1);
}

void OutputMessage(j_common_ptr) {}

// The bytes the host has mapped are handed to libjpeg in place, in chunks,
// so that each chunk is requested before it is read; small enough that the
// header is read without asking for much more than the header.
constexpr std::uint64_t kChunk = 16 * 1024;

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info)
{
    auto* self = reinterpret_cast<JpegSourceManager*>(info->src);
    const std::uint64_t size = self->source->Size();
    const std::uint64_t end = std::min(size, self->offset + kChunk);
    if (self->offset >= size || !self->source->Ensure(end)) {
        self->errors->dataMissing = true;
        info->err->msg_code = JERR_INPUT_EOF;
        info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
    }
    self->manager.next_input_byte = self->source->Data() + self->offset;
    self->manager.bytes_in_buffer = static_cast<std::size_t>(end - self->offset);
    self->offset = end;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    auto* self = reinterpret_cast<JpegSourceManager*>(info->src);
    while (count > 0) {
        if (self->manager.bytes_in_buffer == 0)
            FillInputBuffer(info);
        const std::size_t step = std::min<std::size_t>(static_cast<std::size_t>(count), self->manager.bytes_in_buffer);
        self->manager.next_input_byte += step;
        self->manager.bytes_in_buffer -= step;
        count -= static_cast<long>(step);
    }
}

void TermSource(j_decompress_ptr) {}

}  // namespace

jpeg_error_mgr* UseJpegErrorManager(JpegErrorManager& errors)
{
    jpeg_error_mgr* manager = jpeg_std_error(&errors.manager);
    manager->error_exit = ErrorExit;
    manager->output_message = OutputMessage;
    return manager;
}

void UseJpegSource(j_decompress_ptr info, JpegSourceManager& manager, DataSource& source, JpegErrorManager& errors)
{
    manager.manager.init_source = InitSource;
    manager.manager.fill_input_buffer = FillInputBuffer;
    manager.manager.skip_input_data = SkipInputData;
    manager.manager.resync_to_restart = jpeg_resync_to_restart;
    manager.manager.term_source = TermSource;
    manager.manager.next_input_byte = nullptr;
    manager.manager.bytes_in_buffer = 0;
    manager.source = &source;
    manager.errors = &errors;
    manager.offset = 0;
    info->src = &manager.manager;
}
