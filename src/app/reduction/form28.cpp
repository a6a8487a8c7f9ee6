#include "app/reduction/form28.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/domanda_salvataggio.h"
#include "app/core/pulsanti.h"
#include "app/persistence/file_matrici.h"
#include "app/reduction/parti_riduzione.h"
#include "engine/reduction/sistemi_predefiniti.h"
#include "platform/cartella.h"
#include "platform/messaggi.h"

namespace quintora {

namespace {

// Line 1 of a matrix file, read afresh (the file may have gone since the list was filled).
bool primaRiga(const QString& percorso, QString& riga, QString& errore) {
    QFile f;
    if (!ApriFileProgramma(f, percorso, std::numeric_limits<qint64>::max(), &errore)) return false;
    QByteArray r = f.readLine(256);
    if (r.isEmpty() && f.atEnd()) {
        errore = QStringLiteral("Input past end of file");
        return false;
    }
    if (r.endsWith('\n')) r.chop(1);
    if (r.endsWith('\r')) r.chop(1);
    riga = QString::fromLatin1(r);
    return true;
}

// Line 3, the guarantee, as the description shows it.
QString terzaRiga(const QString& percorso) {
    QFile f;
    if (!ApriFileProgramma(f, percorso)) return {};
    QByteArray r;
    for (int k = 0; k < 3 && !f.atEnd(); ++k) r = f.readLine(256);
    if (r.endsWith('\n')) r.chop(1);
    if (r.endsWith('\r')) r.chop(1);
    return QString::fromLatin1(r);
}

} // namespace

Form28::Form28(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form28"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Sistema ridotto con matrice di riduzione"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Matrici di riduzione disponibili"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Wide enough for the longest entry the library can have.
    Combo1->setMinimumContentsLength(QStringLiteral("Sistema 30 numeri, 2000 colonne, garanzia 5 punti").size());
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(Combo1);
    auto* pulsanti = new QHBoxLayout;
    axButton1 = BottoneSenzaInvio(this, "axButton1", QStringLiteral("Applica Matrice"));
    axButton2 = BottoneSenzaInvio(this, "axButton2", QStringLiteral("Annulla"));
    axButton3 = BottoneSenzaInvio(this, "axButton3", QStringLiteral("AGGIORNA MATRICI"));
    DaiMarginePulsanti({axButton1, axButton2, axButton3});
    pulsanti->addWidget(axButton1);
    pulsanti->addWidget(axButton2);
    pulsanti->addStretch();
    pulsanti->addWidget(axButton3);
    layout->addLayout(pulsanti);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Enter in the list of matrices applies the one chosen.
    InvioPreme({Combo1}, axButton1);
    connect(axButton1, &QPushButton::clicked, this, &Form28::axButton1_Click);
    connect(axButton2, &QPushButton::clicked, this, &Form28::axButton2_Click);
    connect(axButton3, &QPushButton::clicked, this, &Form28::axButton3_Click);
}

void Form28::Form_Load() { CaricaListaMatrici(); }

void Form28::CaricaListaMatrici() {
    Combo1->clear();
    QString errore;
    const bool letta = LeggiListaMatrici(CartellaMatrici(), voci_, errore);
    for (const VoceMatrice& v : voci_) Combo1->addItem(v.testo);
    Combo1->setCurrentIndex(-1);
    if (!letta) MsgBox(QStringLiteral("Si è verificato l'errore seguente: ") + errore);
}

void Form28::axButton1_Click() {
    const int scelta = Combo1->currentIndex();
    if (scelta < 0 || scelta >= voci_.size()) {
        MsgBox(QStringLiteral("Devi selezionare una matrice dalla lista!"), Pulsanti::OK, Icona::Information);
        return;
    }
    // The matrix takes the place of the system's columns: one with unsaved changes is offered to
    // be saved first, before the conditions go off.
    if (!ChiediSalvataggio(contesto_, DomandaSalvataggio::SiNoAnnulla)) return;
    if (!DisattivaCondizioniPerSistema(contesto_)) return;

    const QString percorso = CartellaMatrici() + QLatin1Char('/') + voci_[scelta].file;
    QString riga1, errore;
    if (!primaRiga(percorso, riga1, errore)) {
        MostraErroreIO(errore);
        return;
    }
    Sistema& s = contesto_.sistema();
    if (riga1 != QString::number(s.dimensionePronostico())) {
        MsgBox(QString::fromStdString(MessaggioPronosticoRichiesto(NumeroInizialeRiga(riga1.toStdString()))),
               Pulsanti::OK, Icona::Critical);
        contesto_.scarica<Form28>();
        return;
    }
    const QString garanzia = terzaRiga(percorso);
    contesto_.scarica<Form28>();
    // A matrix that fails to read leaves the system as it was; the reader has said why.
    if (!CaricaMatriceRiduzione(contesto_, percorso)) return;
    ConcludiSistemaApplicato(contesto_, QString::fromStdString(DescrizioneSistemaMatrice(garanzia.toStdString())));
}

void Form28::axButton2_Click() { contesto_.scarica<Form28>(); }

void Form28::axButton3_Click() {
    setCursor(Qt::WaitCursor);
    QString motivo;
    const EsitoPacchettoMatrici esito = AggiornaPacchettoMatriciConAvanzamento(contesto_, &motivo);
    // Read again whether it installed or not: an install whose undoing failed leaves the folder
    // neither as it was nor as the package would have it.
    if (esito == EsitoPacchettoMatrici::Aggiornato || esito == EsitoPacchettoMatrici::NonAggiornato)
        CaricaListaMatrici();
    if (esito == EsitoPacchettoMatrici::Aggiornato) {
        MsgBox(QStringLiteral("Aggiornamento completato"), Pulsanti::OK, Icona::Information);
    } else if (esito == EsitoPacchettoMatrici::InCorso) {
        MsgBox(QStringLiteral("Un'altra copia del programma sta aggiornando le matrici. Riprovare al termine."),
               Pulsanti::OK, Icona::Exclamation);
    } else if (esito == EsitoPacchettoMatrici::NonAggiornato) {
        MsgBox(QStringLiteral("Impossibile aggiornare le matrici.") + (motivo.isEmpty() ? QString() : QStringLiteral("\r") + motivo),
               Pulsanti::OK, Icona::Critical);
    }
    unsetCursor();
}

void ApriMatriceRiduzione(Contesto& c) {
    ApriModaleAlCentro<Form28>(c);
}

} // namespace quintora
