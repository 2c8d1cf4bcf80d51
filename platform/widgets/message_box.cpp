/*
 * Asks a yes/no question. An installed responder answers it without a window; otherwise a modal
 * question box is shown, with OK as the default button.
 */
#include "platform/widgets/message_box.h"

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace widgets {

namespace {
ConfirmResponder& responder()
{
    static ConfirmResponder answer;
    return answer;
}
} // namespace

void setConfirmResponder(ConfirmResponder answer) { responder() = std::move(answer); }

bool confirmBox(QWidget* parent, const ConfirmRequest& request)
{
    if (responder())
        return responder()(request);
    QMessageBox box(QMessageBox::Question, request.caption, request.text, QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(request.okText, QMessageBox::AcceptRole);
    box.addButton(request.cancelText, QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    // Any way of closing the box other than the OK button returns false.
    return box.clickedButton() == ok;
}

} // namespace widgets
