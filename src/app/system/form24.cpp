/*
 * Builds the about box: a bold title, a fixed strip that shows a window onto a taller read-only
 * text, and a close button. On load a 60 ms timer starts and the text receives the first commento3
 * of table commenti, each line centred. Each tick moves the text up by PassoTwips and, once it
 * passes TopMinimo, puts it back at TopIniziale, so the text rolls endlessly. Sizes are given in
 * twips and turned into pixels at 96 dpi.
 */
#include "app/system/form24.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "platform/database.h"

namespace quintora {
namespace {
constexpr int Twip = 15;  // twips per pixel at 96 dpi
// Integer division truncates: 5292 twips gives 352 pixels, and 732 gives 48.
int px(int twips) { return twips / Twip; }
} // namespace

Form24::Form24(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form24"));
    ImpostaCornice(*this, Cornice::Strumento);
    setWindowTitle(QStringLiteral("Informazioni sul programma"));
    auto* layout = new QVBoxLayout(this);

    Label1 = new QLabel(QStringLiteral("Quintora3.0"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titolo(QStringLiteral("Arial"), 18);
    titolo.setBold(true);
    titolo.setItalic(true);
    Label1->setFont(titolo);
    Label1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedSize(px(5292), px(732));
    layout->addWidget(Picture1, 0, Qt::AlignCenter);

    // The strip clips its child: only the part of the text inside it shows.
    Text1 = new QTextEdit(Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    // Disabled, the text takes no focus, clicks or selection and stays a passive display.
    Text1->setEnabled(false);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setAutoFillBackground(false);
    Text1->viewport()->setAutoFillBackground(false);
    // Disabled, it would be drawn in the pale grey of disabled text: it is in the window's text colour.
    Text1->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; color: palette(window-text); }"));
    // Much taller than the strip (160 against 48 pixels), so only a slice of it shows at any
    // moment as it moves.
    Text1->resize(px(4332), px(2412));
    // Places the text at topTwips_ before the first tick.
    posiziona();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &Form24::Timer1_Timer);

    axButton1 = new QPushButton(QStringLiteral("Chiudi finestra"), this);
    axButton1->setObjectName(QStringLiteral("axButton1"));
    axButton1->setDefault(true);
    layout->addWidget(axButton1, 0, Qt::AlignCenter);
    connect(axButton1, &QPushButton::clicked, this, &Form24::axButton1_Click);
    // The dialog takes its layout's size and can't be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Form24::Form_Load() {
    // Started before the archive is read, so the roll runs even when no comment can be read.
    Timer1->start(60);
    if (!DbArchivioAperto()) return;
    QSqlQuery q(DbArchivio());
    if (!q.exec(QStringLiteral("SELECT commento3 FROM commenti ORDER BY rowid LIMIT 1")) || !q.next()) return;
    const QVariant v = q.value(0);
    if (v.isNull()) return;
    // Appended to whatever Text1 already holds.
    Text1->setPlainText(Text1->toPlainText() + v.toString());
    // Centred lines.
    QTextCursor cursore(Text1->document());
    cursore.select(QTextCursor::Document);
    QTextBlockFormat formato;
    formato.setAlignment(Qt::AlignHCenter);
    cursore.mergeBlockFormat(formato);
}

void Form24::Form_Unload() { Timer1->stop(); }

void Form24::Timer1_Timer() {
    topTwips_ -= PassoTwips;
    // Once the top passes TopMinimo the text jumps back to TopIniziale, starting the roll again.
    if (topTwips_ < TopMinimo) topTwips_ = TopIniziale;
    posiziona();
}

// The horizontal offset stays at 480 twips (32 pixels); only the vertical one changes.
void Form24::posiziona() { Text1->move(px(480), px(topTwips_)); }

void Form24::axButton1_Click() { contesto_.scarica<Form24>(); }

} // namespace quintora
