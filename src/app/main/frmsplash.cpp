/*
 * A frameless, fixed-size splash dialog, centred on the primary screen, that paints a dark blue
 * vertical gradient with the title and shows the program's version in a white label. Form_Load
 * fills the label, and Pausa then blocks for two seconds unless the settings skip it.
 */
#include "app/main/frmsplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QThread>

#include "app/core/contesto.h"
#include "app/core/versione.h"

namespace quintora {

frmSplash::frmSplash(Contesto& contesto)
    : QDialog(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), contesto_(contesto) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(6735 / 15, 4500 / 15);
    setCursor(Qt::WaitCursor);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(4440 / 15, 2400 / 15, 855 / 15, 255 / 15);
    Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // This runs after setFixedSize because rect() must already hold the final size. With no
    // primary screen, the dialog keeps its default position.
    if (QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void frmSplash::Form_Load() { Label1->setText(VersioneProgramma()); }

void frmSplash::Pausa() {
    // The sleep blocks this thread, so no events are handled while it lasts.
    if (!contesto_.impostazioni().saltaPausaSplash) QThread::msleep(2000);
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient sfondo(0, 0, 0, height());
    sfondo.setColorAt(0, QColor(0, 40, 110));
    sfondo.setColorAt(1, QColor(0, 10, 40));
    p.fillRect(rect(), sfondo);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Verdana"), 26);
    f.setBold(true);
    p.setFont(f);
    p.drawText(rect().adjusted(0, 60, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Quintora 3.0"));
}

} // namespace quintora
