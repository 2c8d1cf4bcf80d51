#pragma once
// The buttons, answer and captions that the windows' questions and warnings share
// (the button bits and results are those of f_dialog.h).

#include <QtCore/QString>

namespace dialog {

inline constexpr quint8 CloseButton = 2;
inline constexpr quint8 YesNoButtons = 12;
inline constexpr int AnswerYes = 6;
inline const QString Warning = QStringLiteral(" U W A G A !!!");
inline const QString Question = QStringLiteral("U W A G A !!!");

} // namespace dialog
