#include "core/f_dialog.h"
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
int ShowDialog(const QString& caption, const QString& text, quint8 buttons, bool)
{
    if (QApplication::activeModalWidget()) return 0;
    QDialog d; d.setWindowTitle(caption);
    auto* l = new QVBoxLayout(&d); auto* t = new QLabel(text); t->setObjectName("TXT"); l->addWidget(t); auto* row = new QHBoxLayout; l->addLayout(row);
    const struct { int bit; const char* c; int r; } bs[] = {{4,"&Tak",6},{8,"&Nie",7},{1,"&Porzuć",2},{16,"&Powtórz",4},{32,"Z&ignoruj",5},{2,"&Zamknij",2}};
    for (auto b : bs) if (buttons & b.bit) { auto* p = new QPushButton(QString::fromUtf8(b.c)); row->addWidget(p); int r = b.r; QObject::connect(p, &QPushButton::clicked, &d, [&d, r]{ d.done(r); }); }
    return d.exec();
}
