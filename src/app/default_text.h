#pragma once

#include <QStringList>

namespace dotscope::app {

// The fifteen lines the text box holds before any text is loaded.
QStringList defaultTextLines();

}  // namespace dotscope::app
