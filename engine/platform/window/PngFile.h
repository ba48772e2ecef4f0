// Frames read back from the drawing surface, written as PNG files (screenshots, references).
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/gl/Renderer.h"

namespace Engine {

// False, with the reason in `why`, when the image is empty or the file cannot be written.
bool WritePng(const FrameImage& image, const std::filesystem::path& file, std::string& why);

}  // namespace Engine
