#pragma once
// TEMPORARY stand-in until the message dialog lands.
#include <QtCore/QString>
int ShowDialog(const QString& caption, const QString& text, quint8 buttons, bool modal);
