/*
 * Converts indexed pictures to palette PNGs and back through libpng, and turns a screen into such
 * a picture. On the way out the image is checked first, then encoded in memory, and the finished
 * bytes go to the file replacement. On the way in the header is read first, the pixel buffer is
 * sized from it, and the rows are read last. The libpng helpers report failure as false, and the
 * functions that own the buffers turn that into PngError.
 */
#include "services/png_image.hpp"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>

#include <png.h>

#include "machine/failure.hpp"
#include "services/file_replacement.hpp"

namespace varnok {

namespace {

// The deleter runs only for a non-null pointer, so a failed fopen is never passed to fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openFile(const std::filesystem::path& path, const char* mode) {
    File file{std::fopen(path.c_str(), mode)};
    if (!file) {
        throw PngError("cannot open " + path.string());
    }
    return file;
}

// The pointers lead into the given vector, one per row and without copying, so it must not be
// resized while they are in use. With width 320, row 2 starts at offset 640.
std::vector<png_bytep> rowPointers(std::vector<std::uint8_t>& indices, int width, int height) {
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = indices.data() + y * static_cast<std::size_t>(width);
    }
    return rows;
}

// libpng writes through this into a byte vector.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    // The pointer is the vector that writeWithLibpng registered with png_set_write_fn; each call
    // adds the next piece of the file at its end.
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng reports errors by longjmp; everything with a destructor lives in the callers, so the
// jump only ever leaves libpng's own frames. Writes to memory; returns false when libpng gave up.
bool writeWithLibpng(std::vector<std::uint8_t>* memory, int width, int height,
                     const png_color* palette, int paletteSize, png_bytepp rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 when first called and non-zero when a later libpng error jumps back here,
    // so one branch cleans up for both cases. The null test comes first, so no jump point is set
    // without an info struct.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, memory, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, paletteSize);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The image's palette for libpng; throws when the image is malformed.
std::vector<png_color> checkedPalette(const IndexedImage& image, const std::string& what) {
    // The sign tests come before the casts, which would turn a negative size into a huge one. An
    // index is one byte, hence at most 256 colours; a 320 x 200 image needs exactly 64000 indices.
    if (image.width <= 0 || image.height <= 0 || image.palette.empty() ||
        image.palette.size() > 256 ||
        image.indices.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        throw PngError("malformed image for " + what);
    }
    // With a palette of 4 colours, indices 0 to 3 pass and 4 throws.
    for (std::uint8_t index : image.indices) {
        if (index >= image.palette.size()) {
            throw PngError("pixel index outside the palette for " + what);
        }
    }
    std::vector<png_color> palette;
    for (const Rgb& rgb : image.palette) {
        palette.push_back(png_color{rgb[0], rgb[1], rgb[2]});
    }
    return palette;
}

// The palette pointer refers to memory held by libpng's structs, so it is valid only while the
// PngReader lives. For a file that is not palette-based only colourType is filled in.
struct ReadHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colourType = 0;
    png_colorp palette = nullptr;
    int paletteSize = 0;
};

// Reads in two passes so that the pixel buffer is sized by the caller between them.
class PngReader {
  public:
    explicit PngReader(std::FILE* file) : file_(file) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png_ != nullptr) {
            info_ = png_create_info_struct(png_);
        }
    }
    // Also runs after a failed creation: libpng accepts null structs here.
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool readHeader(ReadHeader& header) {
        // Each reading method sets its own jump point, because one set in a method that has
        // already returned must not be jumped to.
        if (png_ == nullptr || info_ == nullptr || setjmp(png_jmpbuf(png_))) {
            return false;
        }
        png_init_io(png_, file_);
        png_read_info(png_, info_);
        header.colourType = png_get_color_type(png_, info_);
        // True here means only that the header was readable; the caller must look at colourType
        // before using the other fields.
        if (header.colourType != PNG_COLOR_TYPE_PALETTE) {
            return true;
        }
        png_set_packing(png_); // bit depths below 8 become one byte per pixel, indices unchanged
        // Must follow png_set_packing, so that the row layout accounts for it: 100 pixels at 2
        // bits are 25 bytes in the file but 100 in memory.
        png_read_update_info(png_, info_);
        header.width = png_get_image_width(png_, info_);
        header.height = png_get_image_height(png_, info_);
        png_get_PLTE(png_, info_, &header.palette, &header.paletteSize);
        return true;
    }

    // Needs a successful readHeader on a palette file first, and one pointer per image row, each
    // to width writable bytes.
    bool readRows(png_bytepp rows) {
        if (setjmp(png_jmpbuf(png_))) {
            return false;
        }
        png_read_image(png_, rows);
        // Reads on to the end of the PNG, so a file damaged after its pixels fails too.
        png_read_end(png_, nullptr);
        return true;
    }

  private:
    // Borrowed: the caller closes it, after the reader is gone.
    std::FILE* file_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

} // namespace

void writeIndexedPng(const std::filesystem::path& path, const IndexedImage& image) {
    // Encoding comes before the replacement is set up, so a malformed image throws without
    // touching the target.
    const std::vector<std::uint8_t> bytes = encodeIndexedPng(image);
    try {
        const FaultSeam noFaults;
        FileReplacement replacement(path, noFaults);
        replacement.write(bytes);
        replacement.commit();
    } catch (const Failure& failure) {
        throw PngError("cannot write " + path.string() + ": " +
                       std::string(errorText(failure.errorNumber())));
    }
}

std::vector<std::uint8_t> encodeIndexedPng(const IndexedImage& image) {
    // Checked before rowPointers, which relies on a positive height and on the indices filling
    // every row.
    const std::vector<png_color> palette = checkedPalette(image, "a picture");
    // libpng takes row pointers to non-const bytes but only reads them.
    auto& indices = const_cast<std::vector<std::uint8_t>&>(image.indices);
    std::vector<png_bytep> rows = rowPointers(indices, image.width, image.height);
    std::vector<std::uint8_t> bytes;
    if (!writeWithLibpng(&bytes, image.width, image.height, palette.data(),
                         static_cast<int>(palette.size()), rows.data())) {
        throw PngError("cannot encode a picture of " + std::to_string(image.width) + " x " +
                       std::to_string(image.height) + " pixels");
    }
    return bytes;
}

IndexedImage readIndexedPng(const std::filesystem::path& path) {
    // Declared before the reader, so it is destroyed after it and stays open for as long as libpng
    // uses it.
    File file = openFile(path, "rbe");
    PngReader reader{file.get()};
    ReadHeader header;
    if (!reader.readHeader(header)) {
        throw PngError("cannot read " + path.string());
    }
    if (header.colourType != PNG_COLOR_TYPE_PALETTE) {
        throw PngError(path.string() + " is not an indexed-colour PNG");
    }
    IndexedImage image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    // Copies the colours out of libpng's memory, which goes away with the reader.
    for (int i = 0; i < header.paletteSize; ++i) {
        image.palette.push_back(
            Rgb{header.palette[i].red, header.palette[i].green, header.palette[i].blue});
    }
    // Sized before the row pointers are taken, since resizing later could move the bytes they lead
    // to.
    image.indices.resize(static_cast<std::size_t>(header.width) * header.height);
    std::vector<png_bytep> rows = rowPointers(image.indices, image.width, image.height);
    if (!reader.readRows(rows.data())) {
        throw PngError("cannot read " + path.string());
    }
    return image;
}

IndexedImage screenImage(const Screen& screen) {
    IndexedImage image;
    image.width = screen.width();
    image.height = Screen::height;
    image.palette.assign(screenshotPalette.begin(), screenshotPalette.end());
    image.indices.reserve(static_cast<std::size_t>(image.width) * Screen::height);
    for (int y = 0; y < Screen::height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The screen holds 0..3 only; anything else would be a fault shown as white.
            std::uint8_t colour = screen.pixel(x, y);
            // Keeps each index inside the four-entry palette, so that checkedPalette accepts the
            // image; a 7, say, becomes 3.
            image.indices.push_back(colour > 3 ? std::uint8_t{3} : colour);
        }
    }
    return image;
}

void writeScreenPng(const std::filesystem::path& path, const Screen& screen) {
    writeIndexedPng(path, screenImage(screen));
}

} // namespace varnok
