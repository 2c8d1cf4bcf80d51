#pragma once
// The platform's own confirmation box (OK / Cancel with the captions given), with
// a seam through which tests answer it.

#include <QtCore/QString>
#include <functional>

class QWidget;

namespace widgets {

struct ConfirmRequest {
    QString caption;
    QString text;
    QString okText;
    QString cancelText;
};

// True when OK was chosen.
bool confirmBox(QWidget* parent, const ConfirmRequest& request);

// Tests: answers every box without showing it (empty function: show boxes again).
using ConfirmResponder = std::function<bool(const ConfirmRequest&)>;
void setConfirmResponder(ConfirmResponder responder);

} // namespace widgets
