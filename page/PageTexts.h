#pragma once
// The captions of the step buttons every page with a preview shares.
#include <QString>

namespace page::texts {

inline const QString kPreview = QStringLiteral("Просмотр");
inline const QString kApply = QStringLiteral("Применить");
inline const QString kCancel = QStringLiteral("Отмена");

} // namespace page::texts
