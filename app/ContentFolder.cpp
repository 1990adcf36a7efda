// The only source compiled with the build's folders (AQ_INSTALLED_CONTENT_DIR, AQ_SOURCE_CONTENT_DIR), so
// the others compile alike in every checkout.
#include "ContentFolder.h"

#include "engine/platform/Executable.h"

std::filesystem::path ContentFolder(const std::string& option) {
    if (!option.empty()) return option;
    if (std::filesystem::path here = Engine::ExecutableDirectory(); !here.empty()) {
        std::error_code ec;
        std::filesystem::path installed = (here / AQ_INSTALLED_CONTENT_DIR).lexically_normal();
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return AQ_SOURCE_CONTENT_DIR;
}
