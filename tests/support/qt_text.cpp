/*
 * Reads a whole file for a test, recording a GoogleTest failure with Qt's error text when it
 * cannot open.
 */
#include "qt_text.h"

#include <QFile>

#include <gtest/gtest.h>

namespace dotscope::test {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString() << ": " << file.errorString().toStdString();
        return {};
    }
    return file.readAll();
}

}  // namespace dotscope::test
