#include "app_paths.h"

#include "app/tfname.h"

namespace dotscope::ui {

AppPaths appPathsFor(const QString& exePath) {
    const app::TFName exe(exePath);
    return {exe.fullPath(), exe.dirPath(), exe.changeExt(QStringLiteral("ini"))};
}

}  // namespace dotscope::ui
