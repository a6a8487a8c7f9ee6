/*
 * Builds the error report dialog and fills it once per load. Form_Load reads the first six boxes
 * of the checking window (Form6) and turns them into a column with ColonnaDelRapporto. It then
 * asks CondizioniErrate which active conditions that column breaks and how it stands against the
 * system's forecast. When the delay/frequency condition is active, it is first evaluated through
 * Form3 on the archive, with each error shown in its own box. The report's column is stored in the
 * shared system, List2 gets one line per failed condition, and List1 gets the forecast line.
 */
#include "app/checking/form10.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/checking/form6.h"
#include "app/conditions/archivio_condizioni.h"
#include "app/conditions/form3.h"
#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/pulsanti.h"
#include "engine/conditions/rapporto_errori.h"
#include "platform/messaggi.h"

namespace quintora {

namespace {

const QColor ColoreFinestra(57, 200, 182);
const QColor ColoreCornici(82, 182, 122);
const QColor ColoreListe(192, 192, 192);
const QColor ColoreTesto(0, 0, 255);

// Sets one palette role and turns on autoFillBackground, without which a widget's Window colour is
// not painted behind it.
void Colora(QWidget* w, QPalette::ColorRole ruolo, const QColor& colore) {
    QPalette p = w->palette();
    p.setColor(ruolo, colore);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QListWidget* Lista(QWidget* padre, const QString& nome, int righe) {
    auto* l = new QListWidget(padre);
    l->setObjectName(nome);
    QPalette p = l->palette();
    p.setColor(QPalette::Base, ColoreListe);
    p.setColor(QPalette::Text, ColoreTesto);
    l->setPalette(p);
    // The height is `righe` lines of the list's font plus 10 pixels of margin: List1 shows 2 lines
    // and List2 shows 9, and more lines scroll.
    l->setFixedHeight(l->fontMetrics().height() * righe + 10);
    return l;
}

} // namespace

Form10::Form10(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form10"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Errori commessi dal sistema"));
    QFont carattere(QStringLiteral("Verdana"), 9);
    carattere.setBold(true);
    setFont(carattere);
    Colora(this, QPalette::Window, ColoreFinestra);
    auto* layout = new QVBoxLayout(this);

    FramePronostico = new QGroupBox(QStringLiteral("Pronostico"), this);
    FramePronostico->setObjectName(QStringLiteral("FramePronostico"));
    Colora(FramePronostico, QPalette::Window, ColoreCornici);
    auto* l1 = new QVBoxLayout(FramePronostico);
    List1 = Lista(FramePronostico, QStringLiteral("List1"), 2);
    l1->addWidget(List1);
    layout->addWidget(FramePronostico);

    FrameCondizioni = new QGroupBox(QStringLiteral("Condizioni errate"), this);
    FrameCondizioni->setObjectName(QStringLiteral("FrameCondizioni"));
    Colora(FrameCondizioni, QPalette::Window, ColoreCornici);
    auto* l2 = new QVBoxLayout(FrameCondizioni);
    List2 = Lista(FrameCondizioni, QStringLiteral("List2"), 9);
    l2->addWidget(List2);
    layout->addWidget(FrameCondizioni);

    axButton1 = new QPushButton(QStringLiteral("Chiudi Finestra"), this);
    axButton1->setObjectName(QStringLiteral("axButton1"));
    axButton1->setAutoDefault(false);
    Colora(axButton1, QPalette::Button, ColoreFinestra);
    QPalette pb = axButton1->palette();
    pb.setColor(QPalette::ButtonText, ColoreTesto);
    axButton1->setPalette(pb);
    DaiMarginePulsanti({axButton1});
    layout->addWidget(axButton1, 0, Qt::AlignCenter);
    // Wide enough for the longest line ("Numero fisso errato: 90", "Tutti i numeri sono in pronostico").
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("Tutti i numeri sono in pronostico")) + 80);
    // The height is fixed at the layout's natural height, taken after the width is set.
    setFixedHeight(sizeHint().height());
    // Enter in a list closes the report, as "Chiudi Finestra" does.
    InvioPreme({List1, List2}, axButton1);
    connect(axButton1, &QPushButton::clicked, this, &Form10::axButton1_Click);
}

void Form10::Form_Load() {
    // Without a loaded checking window there are no boxes to read, and both lists stay empty.
    const Form6* f6 = contesto_.trova<Form6>();
    if (!f6) return;
    std::array<std::string, 6> caselle;
    for (std::size_t i = 0; i < 6; ++i) caselle[i] = f6->Text1[i]->text().toStdString();
    const auto numeri = ColonnaDelRapporto(caselle);
    if (!numeri) return;  // the checking window refuses to open the report then

    ParametriCondizioni& p = contesto_.parametri();
    if (p.attiva(CondRitardoFrequenza)) {
        // Kind 15 is judged on the archive and the editor's boxes as they are now.
        SorgenteDbArchivio archivio;
        QStringList errori;
        contesto_.carica<Form3>()->ritardoFrequenza(p, contesto_.statistiche(), archivio, errori);
        // Each error gets its own box, and the report is still built after them.
        for (const QString& e : errori) MsgBox(e, Pulsanti::OK, Icona::Critical, TitoloErroreArchivio);
    }
    Sistema& s = contesto_.sistema();
    // The column is measured against the system's forecast numbers in s.NumeriPronostico.
    const RapportoErrori r = CondizioniErrate(p, *numeri, s.NumeriPronostico);
    // The column the report judged is written into the shared system state.
    s.ColonnaCorrente = r.colonna;
    // There is one item per failed condition; a column that breaks none leaves List2 empty.
    for (const std::string& riga : r.condizioni) List2->addItem(QString::fromStdString(riga));
    List1->addItem(QString::fromStdString(r.pronostico));
}

void Form10::axButton1_Click() { contesto_.scarica<Form10>(); }

void Form10::MostraModale() {
    if (contesto_.trova<Form10>() != this) return;
    exec();
}

void Form10::closeEvent(QCloseEvent* e) {
    // The close is ignored so that the window is unloaded through the context, which makes the
    // next opening build a fresh report.
    e->ignore();
    contesto_.scarica<Form10>();
}

} // namespace quintora
