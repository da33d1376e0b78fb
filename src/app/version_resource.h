#pragma once
// The version text of a Windows executable's version resource (the block
// VS_VERSIONINFO that GetFileVersionInfo returns).

#include <QByteArrayView>
#include <QString>

namespace dotscope::app {

// The value of the first "FileVersion" key (letter case significant) of the
// string tables in stored order, "Unknown" when none holds one. A block that
// runs short or whose lengths do not add up is read as far as it is whole.
QString fileVersionOf(QByteArrayView versionInfo);

// The version text of the running program: fileVersionOf its own version
// resource, "Unknown." when it has none. On a platform without version
// resources, fallback (the version fixed at build time), "Unknown." when empty.
QString runningProgramVersion(const QString& fallback);

}  // namespace dotscope::app
