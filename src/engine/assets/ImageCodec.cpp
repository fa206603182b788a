/*
 * Recognises a picture by its leading bytes and sends it to libjpeg or to libpng's simplified API,
 * with 8-bit RGBA as the common pixel layout in both directions. Decoding reads the header, checks
 * the limits, and only then allocates and fills pixels. Encoding first checks that the buffer is
 * long enough and converts other formats to RGBA. The JPEG helpers exchange plain structs with
 * their callers because libjpeg errors leave them through longjmp, while the public functions turn
 * the outcome into strings and vectors.
 */
#include "engine/assets/ImageCodec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace engine {
namespace {

// Returns an empty string when the size is acceptable. The product is taken in 64 bits so it
// cannot overflow int. With the default limits 8192x8192 is refused although each side fits,
// because 67108864 pixels exceed 50000000.
std::string CheckLimits(int width, int height, const DecodeLimits& limits) {
    if (width <= 0 || height <= 0) return "picture has no pixels";
    if (width > limits.maxWidth || height > limits.maxHeight ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > limits.maxPixels) {
        return "picture of " + std::to_string(width) + "x" + std::to_string(height) +
               " exceeds the limit of " + std::to_string(limits.maxWidth) + "x" +
               std::to_string(limits.maxHeight);
    }
    return {};
}

// ---- JPEG -------------------------------------------------------------------------------------

struct JpegError {
    // Must stay the first member: libjpeg hands back a pointer to this base, and the handlers cast
    // it to the whole JpegError.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // Warnings return to libjpeg instead of jumping out, so they leave this flag for JpegDecode to
    // poll.
    bool damaged;
};

// libjpeg requires that error_exit never returns. The message is formatted before the jump, while
// cinfo still describes the error.
void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings about bad entropy data or a missing end mean the picture is damaged; the library would
// otherwise fill the rest with grey and report success.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    // Negative levels are warnings; zero and above are trace messages.
    if (level >= 0) return;
    int code = cinfo->err->msg_code;
    // These warnings do not count as damage, so decoding carries on after them.
    if (code == JWRN_EXTRANEOUS_DATA || code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM) return;
    // Only the first warning is kept, since later ones tend to follow from it.
    if (!err->damaged) {
        (*cinfo->err->format_message)(cinfo, err->message);
        err->damaged = true;
    }
}

// Replaces the library's default, which prints to stderr.
void JpegOutputMessage(j_common_ptr) {}

struct JpegDecodeOut {
    PixelImage* image;
    const DecodeLimits* limits;  // null: read the header only
    int width, height;
    bool limitExceeded;
    char message[JMSG_LENGTH_MAX];
};

[[gnu::noinline]] uint8_t* AllocatePixels(PixelImage* image, int width, int height) {
    image->width = width;
    image->height = height;
    image->format = TextureFormat::RGBA32;
    image->data.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return image->data.data();
}

// The string made by CheckLimits is created and destroyed within this frame, so JpegDecode holds
// none when libjpeg jumps.
[[gnu::noinline]] bool WithinLimits(int width, int height, const DecodeLimits* limits) {
    return CheckLimits(width, height, *limits).empty();
}

// Plain C style on purpose: nothing with a destructor may live in a frame that longjmp leaves, so
// messages go to a fixed buffer and the caller turns them into strings.
bool JpegDecode(const uint8_t* data, size_t size, JpegDecodeOut* out) {
    jpeg_decompress_struct cinfo;
    JpegError jerr;
    std::memset(&jerr, 0, sizeof jerr);
    cinfo.err = jpeg_std_error(&jerr.base);
    jerr.base.error_exit = JpegErrorExit;
    jerr.base.emit_message = JpegEmitMessage;
    jerr.base.output_message = JpegOutputMessage;
    // Set before the first libjpeg call that can fail, because the jump needs a valid target. Any
    // later fatal error comes back here, and the decompressor is released before returning.
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::memcpy(out->message, jerr.message, sizeof out->message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    out->width = static_cast<int>(cinfo.image_width);
    out->height = static_cast<int>(cinfo.image_height);
    // Header-only mode ends here, so image may be null and no size limit is applied.
    if (!out->limits) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    // Has to come before jpeg_start_decompress and AllocatePixels, so that a huge declared size
    // costs no pixel memory.
    if (!WithinLimits(out->width, out->height, out->limits)) {
        jpeg_destroy_decompress(&cinfo);
        out->limitExceeded = true;
        return false;
    }
    // libjpeg converts YCCK to CMYK but neither of them to RGB, so these pictures are read as CMYK
    // and converted below. Both output layouts have four bytes per pixel, so the same stride and
    // buffer serve either.
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    uint8_t* pixels = AllocatePixels(out->image, out->width, out->height);
    const size_t stride = static_cast<size_t>(out->width) * 4;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
        // Stops at the first damaged row instead of decoding the rest.
        if (jerr.damaged) break;
    }
    // Finishing before all rows are read is itself a libjpeg error, so it is skipped after an
    // early break. It also reads on to the end marker and can raise a warning there, which is why
    // damaged is tested again below.
    if (!jerr.damaged) jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (jerr.damaged) {
        std::memcpy(out->message, jerr.message, sizeof out->message);
        return false;
    }
    if (cmyk) {
        // Adobe writes CMYK inverted, which is what decoders meet in practice.
        const size_t n = stride * static_cast<size_t>(out->height);
        // The stored values already count light, not ink, so each colour is simply scaled by K: a
        // channel of 200 with K of 128 gives 200 * 128 / 255 = 100. K is copied out first because
        // its byte becomes the alpha.
        for (size_t i = 0; i < n; i += 4) {
            uint8_t* p = &pixels[i];
            int k = p[3];
            p[0] = static_cast<uint8_t>(p[0] * k / 255);
            p[1] = static_cast<uint8_t>(p[1] * k / 255);
            p[2] = static_cast<uint8_t>(p[2] * k / 255);
            p[3] = 255;
        }
    }
    return true;
}

struct JpegEncodeIn {
    const uint8_t* rgba;
    int width, height;
    int quality;
    // Allocated by libjpeg with malloc, which is why EncodeJpeg releases it with free and not
    // delete.
    unsigned char* buffer;
    unsigned long size;
    char message[JMSG_LENGTH_MAX];
};

bool JpegEncode(JpegEncodeIn* in) {
    jpeg_compress_struct cinfo;
    JpegError jerr;
    std::memset(&jerr, 0, sizeof jerr);
    cinfo.err = jpeg_std_error(&jerr.base);
    jerr.base.error_exit = JpegErrorExit;
    jerr.base.output_message = JpegOutputMessage;
    if (setjmp(jerr.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::memcpy(in->message, jerr.message, sizeof in->message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // buffer and size start as zero, which tells libjpeg to allocate the output itself.
    jpeg_mem_dest(&cinfo, &in->buffer, &in->size);
    cinfo.image_width = static_cast<JDIMENSION>(in->width);
    cinfo.image_height = static_cast<JDIMENSION>(in->height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    // Needs in_color_space to be set already, and resets the quality tables, so jpeg_set_quality
    // must come after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, in->quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = static_cast<size_t>(in->width) * 4;
    while (cinfo.next_scanline < cinfo.image_height) {
        // The API takes non-const rows, but the compressor only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(in->rgba + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// ---- PNG --------------------------------------------------------------------------------------

bool PngBegin(png_image& png, std::span<const uint8_t> bytes, std::string* error) {
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        if (error) *error = std::string("damaged PNG data: ") + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

// Returns the image's own data when no conversion is needed, otherwise scratch, so the pointer is
// valid only while both live.
const std::vector<uint8_t>* AsRgba(const PixelImage& image, std::vector<uint8_t>& scratch) {
    if (image.format == TextureFormat::RGBA32) return &image.data;
    size_t n = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    scratch = ConvertPixels(image.data.data(), n, image.format, TextureFormat::RGBA32);
    return &scratch;
}

std::string CheckEncodable(const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0) return "picture has no pixels";
    auto size = PixelDataSize(image.width, image.height, image.format);
    // The encoders read by width and height through a raw pointer, so a shorter buffer would be
    // read past its end. A longer one is accepted.
    if (!size || image.data.size() < *size) return "picture data is shorter than its size";
    if (image.width > 65500 || image.height > 65500) return "picture too large to encode";
    return {};
}

}  // namespace

// Checks only the signature, so a recognised type says nothing about the rest of the data. Input
// too short for a signature, empty included, is Unknown.
ImageFileType ImageCodec::Sniff(std::span<const uint8_t> bytes) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0) return ImageFileType::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return ImageFileType::Jpeg;
    return ImageFileType::Unknown;
}

std::optional<ImageInfo> ImageCodec::ReadInfo(std::span<const uint8_t> bytes, std::string* error) {
    ImageInfo info;
    info.type = Sniff(bytes);
    std::string scratch;
    // Lets the code below write messages unconditionally, even when the caller passed no error
    // string.
    std::string& err = error ? *error : scratch;
    switch (info.type) {
        case ImageFileType::Png: {
            png_image png;
            if (!PngBegin(png, bytes, &err)) return std::nullopt;
            info.width = static_cast<int>(png.width);
            info.height = static_cast<int>(png.height);
            png_image_free(&png);
            return info;
        }
        case ImageFileType::Jpeg: {
            // Zero initialisation leaves limits null, which selects the header-only mode of
            // JpegDecode.
            JpegDecodeOut out{};
            if (!JpegDecode(bytes.data(), bytes.size(), &out)) {
                err = std::string("damaged JPEG data: ") + out.message;
                return std::nullopt;
            }
            info.width = out.width;
            info.height = out.height;
            return info;
        }
        case ImageFileType::Unknown:
            break;
    }
    err = bytes.empty() ? "no picture data" : "not a PNG or JPEG picture";
    return std::nullopt;
}

DecodeResult ImageCodec::Decode(std::span<const uint8_t> bytes, const DecodeLimits& limits) {
    DecodeResult result;
    switch (Sniff(bytes)) {
        case ImageFileType::Jpeg: {
            JpegDecodeOut out{};
            out.image = &result.image;
            out.limits = &limits;
            if (!JpegDecode(bytes.data(), bytes.size(), &out)) {
                // Drops the rows decoded before the failure, so a failed result carries no pixels.
                result.image = PixelImage{};
                // A limit refusal leaves out.message empty, so its text is rebuilt here, outside
                // the frame that longjmp can leave.
                result.error = out.limitExceeded ? CheckLimits(out.width, out.height, limits)
                                                 : std::string("damaged JPEG data: ") + out.message;
            }
            break;
        }
        case ImageFileType::Png: {
            png_image png;
            if (!PngBegin(png, bytes, &result.error)) break;
            result.error = CheckLimits(static_cast<int>(png.width), static_cast<int>(png.height), limits);
            if (!result.error.empty()) {
                png_image_free(&png);
                break;
            }
            // Must precede PNG_IMAGE_SIZE, which derives the byte count from the format. It also
            // makes libpng convert palette, grey and 16-bit pictures to RGBA.
            png.format = PNG_FORMAT_RGBA;
            PixelImage& image = result.image;
            image.width = static_cast<int>(png.width);
            image.height = static_cast<int>(png.height);
            image.data.resize(PNG_IMAGE_SIZE(png));
            if (!png_image_finish_read(&png, nullptr, image.data.data(), 0, nullptr)) {
                result.error = std::string("damaged PNG data: ") + png.message;
                result.image = PixelImage{};
            }
            png_image_free(&png);
            break;
        }
        case ImageFileType::Unknown:
            result.error = bytes.empty() ? "no picture data" : "not a PNG or JPEG picture";
            break;
    }
    return result;
}

// The task owns its input, so the caller's buffer may go away at once. A future from std::async
// waits in its destructor, so dropping it blocks until the work is done; the encoding variants
// behave the same.
std::future<DecodeResult> ImageCodec::DecodeAsync(std::vector<uint8_t> bytes, DecodeLimits limits) {
    return std::async(std::launch::async,
                      [bytes = std::move(bytes), limits] { return Decode(bytes, limits); });
}

EncodeResult ImageCodec::EncodeJpeg(const PixelImage& image, int quality) {
    EncodeResult result;
    result.error = CheckEncodable(image);
    if (!result.error.empty()) return result;
    std::vector<uint8_t> scratch;
    const auto* rgba = AsRgba(image, scratch);
    JpegEncodeIn in{};
    in.rgba = rgba->data();
    in.width = image.width;
    in.height = image.height;
    in.quality = std::clamp(quality, 1, 100);
    if (JpegEncode(&in))
        result.bytes.assign(in.buffer, in.buffer + in.size);
    else
        result.error = std::string("JPEG encoding failed: ") + in.message;
    std::free(in.buffer);
    return result;
}

EncodeResult ImageCodec::EncodePng(const PixelImage& image) {
    EncodeResult result;
    result.error = CheckEncodable(image);
    if (!result.error.empty()) return result;
    std::vector<uint8_t> scratch;
    const auto* rgba = AsRgba(image, scratch);
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this pass only measures, putting the needed byte count in size; the
    // second pass writes into a buffer of that length.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba->data(), 0, nullptr)) {
        result.error = std::string("PNG encoding failed: ") + png.message;
        return result;
    }
    result.bytes.resize(size);
    if (!png_image_write_to_memory(&png, result.bytes.data(), &size, 0, rgba->data(), 0, nullptr)) {
        result.error = std::string("PNG encoding failed: ") + png.message;
        result.bytes.clear();
        return result;
    }
    // Trims the buffer to the count reported by the writing pass.
    result.bytes.resize(size);
    return result;
}

// Taking the image by value lets callers move a large picture in, or keep changing their own copy
// while this one is encoded.
std::future<EncodeResult> ImageCodec::EncodeJpegAsync(PixelImage image, int quality) {
    return std::async(std::launch::async,
                      [image = std::move(image), quality] { return EncodeJpeg(image, quality); });
}

std::future<EncodeResult> ImageCodec::EncodePngAsync(PixelImage image) {
    return std::async(std::launch::async, [image = std::move(image)] { return EncodePng(image); });
}

}  // namespace engine
