#pragma once
#include <QString>
#include <filesystem>
#include <string>

namespace cx::gui {

// UTF-8 core texts to and from Qt strings.
inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }
inline QString qpath(const std::filesystem::path& p) {
    const std::u8string u = p.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(u.data()), static_cast<qsizetype>(u.size()));
}
inline std::filesystem::path fspath(const QString& s) {
    const QByteArray b = s.toUtf8();
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(b.constData()),
                                               static_cast<size_t>(b.size())));
}

}  // namespace cx::gui
