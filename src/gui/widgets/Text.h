#pragma once
#include <QString>
#include <filesystem>
#include <string>

#include "core/shell/PathText.h"

namespace cx::gui {

// UTF-8 core texts to and from Qt strings.
inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }
// Paths through the core's UTF-8 path texts.
inline QString qpath(const std::filesystem::path& p) { return qs(cx::path_text(p)); }
inline std::filesystem::path fspath(const QString& s) { return cx::path_from_text(ss(s)); }

}  // namespace cx::gui
