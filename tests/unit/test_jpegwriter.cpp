// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "export/saveformat.h"
#include "platform/core/platformerror.h"
#include "tests/unit/unit_support.h"

#include <jerror.h>
#include <jpeglib.h>

namespace fudena {
namespace {

using QuantTables = std::array<std::array<unsigned, DCTSIZE2>, 2>;

// The libjpeg part must stay the first member: libjpeg only hands back a pointer to it, and
// jumpBack casts that pointer to the whole struct.
struct JumpingErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// An error_exit handler must not return to libjpeg, and the default one ends the process. Jumping
// to the setjmp in decode turns a bad stream into an ordinary false.
void jumpBack(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JumpingErrors*>(cinfo->err)->jump, 1);
}

// What a reader sees in a stream: the picture and the coding parameters it was made with.
struct Decoded {
    QImage picture;  // RGB888
    J_COLOR_SPACE colorSpace = JCS_UNKNOWN;
    int components = 0;
    // Factors of components the stream does not have stay 0, so a greyscale file differs from a
    // colour one here too.
    std::array<int, 3> hSampling{};
    std::array<int, 3> vSampling{};
    // A table the stream does not define stays all zero.
    QuantTables quant{};
    bool thirdQuantTable = false;
    bool progressive = false;
    bool arithmetic = false;
    bool multipleScans = false;
    // DC then AC, tables 0 and 1: the 16 code-length counts followed by the symbols.
    std::array<std::vector<int>, 4> huffman;
};

// An undefined table gives an empty vector, which cannot equal a defined one because that has at
// least its 16 counts.
std::vector<int> huffmanOf(const JHUFF_TBL* table) {
    std::vector<int> values;
    if (table == nullptr) {
        return values;
    }
    int symbols = 0;
    // bits[0] is unused in libjpeg; index n holds the number of codes that are n bits long.
    for (int length = 1; length <= 16; ++length) {
        values.push_back(table->bits[length]);
        symbols += table->bits[length];
    }
    // huffval has room for 256 symbols, but only as many as the counts add up to mean something.
    // Copying more would compare leftovers.
    values.insert(values.end(), table->huffval, table->huffval + symbols);
    return values;
}

// Returns false when libjpeg refuses the stream.
bool decode(const QByteArray& jpeg, Decoded& out) {
    // Zeroed so that jpeg_destroy_decompress can run even if the error comes before the object is
    // fully created.
    jpeg_decompress_struct cinfo{};
    JumpingErrors errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    // jpeg_std_error fills in every handler, so the override has to come after it.
    errors.pub.error_exit = jumpBack;
    // This must run before the first call that can fail, or there would be nowhere to jump to.
    // After an error, control comes back here with 1, and out may already be partly filled.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    // Reads up to the start of the first scan. The tables defined before it are then in cinfo,
    // which is why they can be collected before any pixel is decoded.
    jpeg_read_header(&cinfo, TRUE);
    out.colorSpace = cinfo.jpeg_color_space;
    out.components = cinfo.num_components;
    // Bounded by the three array slots as well as by the component count, which is 1 for
    // greyscale.
    for (int i = 0; i < 3 && i < cinfo.num_components; ++i) {
        out.hSampling[i] = cinfo.comp_info[i].h_samp_factor;
        out.vSampling[i] = cinfo.comp_info[i].v_samp_factor;
    }
    for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < DCTSIZE2 && cinfo.quant_tbl_ptrs[t] != nullptr; ++i) {
            out.quant[t][i] = cinfo.quant_tbl_ptrs[t]->quantval[i];
        }
    }
    out.thirdQuantTable = cinfo.quant_tbl_ptrs[2] != nullptr;
    out.progressive = cinfo.progressive_mode;
    out.arithmetic = cinfo.arith_code;
    out.huffman = {huffmanOf(cinfo.dc_huff_tbl_ptrs[0]), huffmanOf(cinfo.dc_huff_tbl_ptrs[1]),
                   huffmanOf(cinfo.ac_huff_tbl_ptrs[0]), huffmanOf(cinfo.ac_huff_tbl_ptrs[1])};

    // jpeg_read_header sets a default output colour space, so the choice must follow it, and it
    // must precede jpeg_start_decompress, which sets up the conversion.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.multipleScans = jpeg_has_multiple_scans(&cinfo);
    // RGB888 stores three bytes per pixel in the order JCS_RGB delivers, so rows are decoded
    // straight into the image. QImage pads its rows to four bytes, hence scanLine for each row.
    out.picture = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.picture.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // libjpeg treats finishing before the last row was read as an error, so the loop above has to
    // run to the full height.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// The tables and Huffman codes libjpeg itself chooses for a quality, to compare a file against.
struct Reference {
    QuantTables quant{};
    std::array<std::vector<int>, 4> huffman;
};

// Nothing is compressed here. Setting the defaults and the quality already fills the tables in
// cinfo, and they are copied out before the object is destroyed.
Reference referenceFor(int quality) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    cinfo.in_color_space = JCS_RGB;
    cinfo.input_components = 3;
    // The defaults are derived from in_color_space, so that must be set first. This call also
    // installs the standard Huffman tables.
    jpeg_set_defaults(&cinfo);
    // Must follow jpeg_set_defaults, which sets a quality of its own. TRUE limits the entries to
    // the 8 bits that baseline allows.
    jpeg_set_quality(&cinfo, quality, TRUE);
    Reference reference;
    for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < DCTSIZE2; ++i) {
            reference.quant[t][i] = cinfo.quant_tbl_ptrs[t]->quantval[i];
        }
    }
    reference.huffman = {huffmanOf(cinfo.dc_huff_tbl_ptrs[0]), huffmanOf(cinfo.dc_huff_tbl_ptrs[1]),
                         huffmanOf(cinfo.ac_huff_tbl_ptrs[0]),
                         huffmanOf(cinfo.ac_huff_tbl_ptrs[1])};
    jpeg_destroy_compress(&cinfo);
    return reference;
}

// The markers of the stream in order up to the scan, each with its segment, then checks that the
// entropy-coded data holds no restart marker and runs straight to EOI at the end of the file.
struct Markers {
    std::vector<int> beforeScan;
    std::vector<QByteArray> segments;
    // Stays false when the stream is cut short, when a restart marker turns up, or when bytes
    // follow EOI.
    bool scanRunsToEnd = false;
};

Markers markersOf(const QByteArray& jpeg) {
    Markers markers;
    // Reading past the end gives 0, so a truncated stream fails the comparison with 0xFF and ends
    // the loop instead of reading outside the array.
    const auto byte = [&](qsizetype i) { return i < jpeg.size() ? uint8_t(jpeg[i]) : 0; };
    if (byte(0) != 0xFF || byte(1) != 0xD8) {
        return markers;
    }
    qsizetype at = 2;
    while (byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        // The length counts its own two bytes but not the marker. An APP0 at offset 2 with length
        // 16 has 14 bytes of payload from offset 6, and the next marker is at 2 + 2 + 16 = 20.
        const int length = byte(at + 2) << 8 | byte(at + 3);
        markers.beforeScan.push_back(marker);
        markers.segments.push_back(jpeg.mid(at + 4, length - 2));
        at += 2 + length;
        // Entropy-coded data follows the scan header and has no length field, so hopping from
        // segment to segment ends here.
        if (marker == 0xDA) {
            break;
        }
    }
    for (; at + 1 < jpeg.size(); ++at) {
        // Inside a scan a data byte 0xFF is followed by a stuffed 0x00. Any other follower makes
        // it a marker, and the first one found decides the result.
        if (byte(at) == 0xFF && byte(at + 1) != 0x00) {
            markers.scanRunsToEnd = byte(at + 1) == 0xD9 && at + 2 == jpeg.size();
            break;
        }
    }
    return markers;
}

QImage strokePage(int width, int height) {
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Twelve crossing strokes, 3 to 25 pixels wide, give edges at many slopes. The end points
    // scale with the page, so the same pattern suits a small page and a large one.
    for (int i = 0; i < 12; ++i) {
        painter.setPen(QPen(Qt::black, 3 + i * 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(i * width / 13, height / 8, width - i * width / 17, height - height / 9);
    }
    return page;
}

class JpegSave : public unit::TempFolderTest {
protected:
    // The name depends on the quality alone, so saving again at the same quality reuses the file.
    // An unreadable file becomes an empty array, leaving the caller's checks to report it.
    QByteArray saved(const QImage& page, int quality) {
        const QString fileName = path(QString("q%1.jpg").arg(quality));
        saveImage(page, kSaveJpeg, quality, fileName);
        return unit::readFile(fileName).value_or(QByteArray());
    }
};

TEST_F(JpegSave, WritesABaselineJfifStream) {
    // Neither side is a multiple of the 16-pixel blocks that 2x2 sampling uses: 101 leaves 5 and
    // 67 leaves 3, so the right and bottom edges have to be padded.
    const QImage page = strokePage(101, 67);
    // copy() duplicates the pixels. A plain assignment would share them, and a save that wrote
    // into the shared memory would go unnoticed.
    const QImage before = page.copy();
    const QByteArray jpeg = saved(page, 75);
    EXPECT_EQ(page, before);

    // APP0 JFIF 1.01, density unit 0, densities 1 and 1, no thumbnail; two DQT, baseline SOF0,
    // four DHT, then one scan with no restart markers.
    const Markers markers = markersOf(jpeg);
    EXPECT_EQ(markers.beforeScan,
              (std::vector<int>{0xE0, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA}));
    ASSERT_FALSE(markers.segments.empty());
    // The length is given because the segment contains NUL bytes, at which a C string would end.
    EXPECT_EQ(markers.segments[0], QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    // Segments 1 and 2 are the quantisation tables. The upper half of their first byte is the
    // precision, the lower half the table number.
    for (size_t i = 1; i < 3 && i < markers.segments.size(); ++i) {
        EXPECT_EQ(uint8_t(markers.segments[i][0]) >> 4, 0) << "8-bit quantisation entries";
    }
    EXPECT_TRUE(markers.scanRunsToEnd);

    Decoded decoded;
    ASSERT_TRUE(decode(jpeg, decoded));
    EXPECT_EQ(decoded.picture.size(), page.size());
    EXPECT_EQ(decoded.colorSpace, JCS_YCbCr);
    EXPECT_EQ(decoded.components, 3);
    // Luma is sampled twice in both directions and chroma once, so one chroma sample covers 2x2
    // pixels.
    EXPECT_EQ(decoded.hSampling, (std::array<int, 3>{2, 1, 1}));
    EXPECT_EQ(decoded.vSampling, (std::array<int, 3>{2, 1, 1}));
    EXPECT_FALSE(decoded.thirdQuantTable);
    EXPECT_FALSE(decoded.progressive);
    EXPECT_FALSE(decoded.arithmetic);
    EXPECT_FALSE(decoded.multipleScans);
    EXPECT_EQ(decoded.huffman, referenceFor(75).huffman) << "the standard, not optimised, codes";
}

// Colours by quadrant: a row order or channel mix-up moves or changes them. The odd width leaves
// pixels past the last group of four, which take the converter's plain path.
TEST_F(JpegSave, KeepsTheTopRowFirstAndTheColours) {
    QImage page(67, 48, QImage::Format_RGB32);
    const std::array<QRgb, 4> colours = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(255, 255, 255),
                                         qRgb(0, 0, 255)};
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 67; ++x) {
            // The lower half adds 2 and the right part adds 1: (48,36) takes index 3, blue, and
            // (48,12) takes index 1, red.
            page.setPixel(x, y, colours[(y >= 24) * 2 + (x >= 32)]);
        }
    }
    // Quality 100 keeps the coding loss small enough for the tolerance of 8 below.
    Decoded decoded;
    ASSERT_TRUE(decode(saved(page, 100), decoded));
    ASSERT_EQ(decoded.picture.size(), page.size());
    // The points lie well away from the colour edges at x = 32 and y = 24, where chroma would
    // blend. Column 66 is one of the three left over, as 67 = 16 * 4 + 3.
    for (const QPoint at : {QPoint(16, 12), QPoint(48, 12), QPoint(66, 12), QPoint(16, 36),
                            QPoint(48, 36), QPoint(66, 36)}) {
        const QRgb got = decoded.picture.pixel(at);
        const QRgb want = page.pixel(at);
        EXPECT_NEAR(qRed(got), qRed(want), 8) << at.x() << "," << at.y();
        EXPECT_NEAR(qGreen(got), qGreen(want), 8) << at.x() << "," << at.y();
        EXPECT_NEAR(qBlue(got), qBlue(want), 8) << at.x() << "," << at.y();
    }
}

TEST_F(JpegSave, HigherQualityGivesALargerFile) {
    const QImage page = strokePage(320, 240);
    // Starting from 0 makes the first quality fail too if its file is empty or missing.
    qsizetype previous = 0;
    for (const int quality : {10, 50, 75, 100}) {
        const qsizetype size = saved(page, quality).size();
        EXPECT_GT(size, previous) << "quality " << quality;
        previous = size;
    }
}

// The setting as it is passed to the save, and the libjpeg quality whose tables the file must then
// carry.
struct QualityCase {
    int jpegQuality;
    int effective;
};

// JpegSave already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class JpegQuality : public JpegSave, public testing::WithParamInterface<QualityCase> {};

// Only the low 8 bits of the setting count, and libjpeg takes 0 as 1 and above 100 as 100.
TEST_P(JpegQuality, QuantisesWithTheTablesOfTheEffectiveQuality) {
    Decoded decoded;
    ASSERT_TRUE(decode(saved(strokePage(40, 24), GetParam().jpegQuality), decoded));
    EXPECT_EQ(decoded.quant, referenceFor(GetParam().effective).quant);
}

// 300 is 256 + 44 and leaves 44, 356 leaves 100, and 256 leaves 0, which becomes 1. The low 8 bits
// of -1 are 255, which is capped at 100.
INSTANTIATE_TEST_SUITE_P(Settings, JpegQuality,
                         testing::Values(QualityCase{1, 1}, QualityCase{50, 50},
                                         QualityCase{100, 100}, QualityCase{0, 1},
                                         QualityCase{256, 1}, QualityCase{300, 44},
                                         QualityCase{356, 100}, QualityCase{-1, 100}));

// Wider than libjpeg can code: the error comes from libjpeg, and since compression runs before
// the file is opened, neither an existing file nor the folder changes.
TEST_F(JpegSave, ALibjpegFailureTouchesNoFile) {
    // One pixel over the limit in width, and only two rows high to keep the image small.
    QImage page(JPEG_MAX_DIMENSION + 1, 2, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner scope closes the file, so its contents are on disk before the save is tried.
        QFile file(path("old.jpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // The number is taken from libjpeg's own header, so the expected text follows the library the
    // tests are built with.
    const QString expected = QString::fromUtf8("JPEG エラー #%1").arg(int(JERR_IMAGE_TOO_BIG));
    // One name exists and the other does not, which covers both overwriting and creating.
    for (const QString& name : {path("old.jpg"), path("new.jpg")}) {
        try {
            saveImage(page, kSaveJpeg, 75, name);
            ADD_FAILURE() << "the save reported success";
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.message(), expected);
        }
    }
    QFile file(path("old.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(path("new.jpg")));
}

}  // namespace
}  // namespace fudena
