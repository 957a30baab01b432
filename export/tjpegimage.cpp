// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "export/tjpegimage.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "platform/core/platformerror.h"

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace fudena {

namespace {

constexpr size_t kOutputBufferSize = 4096;

// A fatal libjpeg error jumps back to runCompressor instead of ending the program. Warnings and
// traces are of no use to the user and stay silent.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    int messageCode;
};

void fatalError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    errors->messageCode = cinfo->err->msg_code;
    std::longjmp(errors->jump, 1);
}

void silentMessage(j_common_ptr, int) {}
void silentOutput(j_common_ptr) {}
void emptyMessage(j_common_ptr, char* buffer) {
    buffer[0] = '\0';
}

// Collects the compressed bytes in a growable memory buffer through a fixed output buffer.
struct MemoryDestination {
    jpeg_destination_mgr pub;
    QByteArray* data;
    JOCTET buffer[kOutputBufferSize];
};

MemoryDestination* destinationOf(j_compress_ptr cinfo) {
    return reinterpret_cast<MemoryDestination*>(cinfo->dest);
}

void initDestination(j_compress_ptr cinfo) {
    MemoryDestination* dest = destinationOf(cinfo);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kOutputBufferSize;
}

// Runs inside libjpeg, so no C++ exception may leave it: a failed allocation becomes libjpeg's
// own out-of-memory error, raised outside the catch block.
void append(j_compress_ptr cinfo, size_t count) {
    MemoryDestination* dest = destinationOf(cinfo);
    bool appended = true;
    try {
        dest->data->append(reinterpret_cast<const char*>(dest->buffer), qsizetype(count));
    } catch (...) {
        appended = false;
    }
    if (!appended) {
        ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
    }
}

boolean emptyOutputBuffer(j_compress_ptr cinfo) {
    append(cinfo, kOutputBufferSize);
    initDestination(cinfo);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo) {
    append(cinfo, kOutputBufferSize - destinationOf(cinfo)->pub.free_in_buffer);
}

// The page holds 0xffRRGGBB words. libjpeg-turbo reads them as they lie in memory (blue, green,
// red, unused on a little-endian machine), so no row is converted before compression.
constexpr J_COLOR_SPACE kPagePixels = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Everything libjpeg touches lives here, outside the frame that calls setjmp, so that the jump
// back skips no destructor and finds every value as it was left.
struct Compression {
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    MemoryDestination destination;
};

// Returns 0 on success or the libjpeg message number of the fatal error. Holds no object with a
// destructor: a fatal error longjmps back into it.
int runCompressor(Compression& c, const QImage& picture, int quality) {
    c.cinfo.err = jpeg_std_error(&c.errors.pub);
    c.errors.pub.error_exit = fatalError;
    c.errors.pub.emit_message = silentMessage;
    c.errors.pub.output_message = silentOutput;
    c.errors.pub.format_message = emptyMessage;
    if (setjmp(c.errors.jump) != 0) {
        jpeg_destroy_compress(&c.cinfo);
        return c.errors.messageCode;
    }

    jpeg_create_compress(&c.cinfo);
    c.destination.pub.init_destination = initDestination;
    c.destination.pub.empty_output_buffer = emptyOutputBuffer;
    c.destination.pub.term_destination = termDestination;
    c.cinfo.dest = &c.destination.pub;

    c.cinfo.image_width = JDIMENSION(picture.width());
    c.cinfo.image_height = JDIMENSION(picture.height());
    c.cinfo.input_components = 4;
    c.cinfo.in_color_space = kPagePixels;
    jpeg_set_defaults(&c.cinfo);
    c.cinfo.dct_method = JDCT_FLOAT;
    jpeg_set_quality(&c.cinfo, quality, TRUE);
    jpeg_start_compress(&c.cinfo, TRUE);

    while (c.cinfo.next_scanline < c.cinfo.image_height) {
        // libjpeg only reads the rows it is given.
        JSAMPROW row = const_cast<JSAMPROW>(picture.constScanLine(int(c.cinfo.next_scanline)));
        jpeg_write_scanlines(&c.cinfo, &row, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    jpeg_destroy_compress(&c.cinfo);
    return 0;
}

}  // namespace

void TJPEGImage::assign(const QImage& picture) {
    m_picture = picture;
    m_data.clear();
    m_compressed = false;
}

void TJPEGImage::setCompressionQuality(int quality) {
    if (quality != m_quality) {
        m_quality = quality;
        m_data.clear();
        m_compressed = false;
    }
}

void TJPEGImage::compress() {
    m_data.clear();
    m_compressed = false;
    QByteArray data;
    if (m_picture.width() > 0 && m_picture.height() > 0) {
        const QImage source = m_picture.format() == QImage::Format_RGB32
                                  ? m_picture
                                  : m_picture.convertToFormat(QImage::Format_RGB32);
        auto compression = std::make_unique<Compression>();
        compression->destination.data = &data;
        const int failure = runCompressor(*compression, source, m_quality);
        if (failure != 0) {
            throw PlatformError(QStringLiteral("JPEG エラー #%1").arg(failure));
        }
    }
    m_data = std::move(data);
    m_compressed = true;
}

bool TJPEGImage::saveToStream(QIODevice& out) {
    if (!m_compressed) {
        compress();
    }
    return m_data.isEmpty() || out.write(m_data) == m_data.size();
}

}  // namespace fudena
