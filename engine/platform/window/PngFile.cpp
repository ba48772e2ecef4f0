// PNG writing through stb_image_write (its implementation is compiled once, with the renderer).
#include "engine/platform/window/PngFile.h"

#include <stb_image_write.h>

#include <system_error>

namespace Engine {

bool WritePng(const FrameImage& image, const std::filesystem::path& file, std::string& why) {
  // Widened to size_t before multiplying, so large dimensions do not overflow int. A negative side
  // would wrap here, but the sign checks below reject it.
  const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
    why = "the frame is empty";
    return false;
  }
  std::error_code error;
  // The error_code overload does not throw. A failure here is not final: it only picks the reason
  // given if the write fails too.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    why = error ? "its folder cannot be made: " + error.message() : std::string("the file cannot be written");
    return false;
  }
  return true;
}

}  // namespace Engine
