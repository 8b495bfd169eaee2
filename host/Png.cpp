/*
 * Turns a canvas into a PNG on disk and PNG bytes in memory into pixels, both through libpng's
 * simplified API. The two functions share no state: each fills its own png_image control block and
 * reports a libpng failure through its return value.
 */
#include "host/Png.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace host {

std::string writePng(const std::string& path, const Canvas& canvas) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(canvas.width());
    image.height = png_uint_32(canvas.height());
    image.format = PNG_FORMAT_RGB;
    // The canvas is opaque: write RGB and drop the alpha bytes.
    std::vector<uint8_t> rgb(size_t(canvas.width()) * size_t(canvas.height()) * 3);
    const uint8_t* src = canvas.pixels();
    for (size_t i = 0, n = size_t(canvas.width()) * size_t(canvas.height()); i < n; ++i) {
        rgb[i * 3] = src[i * 4];
        rgb[i * 3 + 1] = src[i * 4 + 1];
        rgb[i * 3 + 2] = src[i * 4 + 2];
    }
    // Cleared so that an old error code is not reported when libpng fails without leaving a
    // message.
    errno = 0;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        std::string why = image.message[0] ? image.message : std::strerror(errno);
        png_image_free(&image);
        return "cannot write '" + path + "': " + why;
    }
    return "";
}

bool decodePng(const std::vector<uint8_t>& bytes, Image& out) {
    // Reset before any check, so a failed decode cannot leave the caller's previous picture in
    // place.
    out = Image{};
    if (bytes.empty()) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    // The size follows from the format, so the format has to be set first: 10 x 5 pixels as RGBA
    // need 200 bytes.
    std::vector<uint8_t> data(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, data.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba = std::move(data);
    out.opaque = -1;
    return true;
}

}  // namespace host
