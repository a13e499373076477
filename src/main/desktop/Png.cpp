#include "main/desktop/Png.h"

#include <png.h>

#include <string>

#include "engine/FileIO.h"

namespace desktop {
// Encoded in memory and written beside the target, renamed over it once whole: a failed write
// never leaves a broken or missing picture where the old one was.
bool WritePng(const std::string& path, const Pixels& frame, std::string& error) {
  if (error = engine::FileIO::NotReplaceable(path); !error.empty()) return false;
  std::string encoded;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot encode";
    return false;
  }
  png_set_write_fn(
      png, &encoded,
      [](png_structp p, png_bytep data, png_size_t size) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Alpha is dropped: the frame is opaque on screen, whatever the target's alpha holds.
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = frame.height - 1; y >= 0; --y)
    png_write_row(png, const_cast<png_bytep>(&frame.rgba[static_cast<size_t>(y) * frame.width * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return engine::FileIO::WriteWhole(path, encoded, error);
}

std::optional<Pixels> ReadPng(const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = image.message;
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Pixels p{static_cast<int>(image.width), static_cast<int>(image.height), std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
  // A negative stride stores the rows bottom first.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgba.data(), stride, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return p;
}

}  // namespace desktop
