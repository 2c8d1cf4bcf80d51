#include "core/f_glowny.h"

#include "core/globals.h"

#include <QtWidgets/QMdiArea>

QPointer<TfGlowny> fGlowny;

TfGlowny::TfGlowny(QWidget* parent) : QMainWindow(parent), ProgramVersion(ProgramFileVersion())
{
    setObjectName(QStringLiteral("fGlowny"));
    setWindowTitle(QStringLiteral("R27-Movitz. v%1 (Client/Server for MS-SQL 2000). ").arg(ProgramVersion));
    m_mdiArea = new QMdiArea(this);
    setCentralWidget(m_mdiArea);
}
