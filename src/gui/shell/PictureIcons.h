#pragma once
#include <QIcon>

namespace cx::gui {

// The pictures of the main window's three picture buttons, drawn in code: loading themed or
// bundled images would cost a noticeable part of the start-up time.
enum class Picture { Information, Options, Close };
QIcon picture_icon(Picture picture, int size);

}  // namespace cx::gui
