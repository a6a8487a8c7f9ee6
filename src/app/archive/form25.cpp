/*
 * Builds the hand-entry dialog for one draw and stores the draw. The dialog has seven boxes (six
 * numbers and the jolly), three date boxes, and OK and Annulla. Each show centres the window on
 * its screen and writes today's date. OK passes the texts to ValidaInserimento, checks the date
 * against the archive's last draw and today, then appends with AggiungiEstrazione. A bad entry, a
 * refused date or a duplicate shows its message and keeps the window open, while a stored draw or
 * a failed store unloads it through the context, as Annulla and Escape do.
 */
#include "app/archive/form25.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include "app/archive/archivio.h"
#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/pulsanti.h"
#include "engine/archive/estrazione.h"
#include "platform/database.h"
#include "platform/messaggi.h"
#include "platform/orologio.h"

namespace quintora {
namespace {

// A box of at most `cifre` digits, centred; every other character is refused.
QLineEdit* Casella(QWidget* padre, const QString& nome, const QString& testo = {}, int cifre = 2) {
    auto* t = new QLineEdit(testo, padre);
    t->setObjectName(nome);
    t->setMaxLength(cifre);
    t->setAlignment(Qt::AlignCenter);
    // The four-digit year box is wider than the two-digit ones.
    t->setFixedWidth(cifre > 2 ? 50 : 34);
    // Together with setMaxLength this bounds each box to its digits. Any digits pass here, so a
    // value such as 95 is not refused by the box itself.
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), t));
    return t;
}

QLabel* Etichetta(QWidget* padre, const char* nome, const QString& testo) {
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

Form25::Form25(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form25"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Nuova colonna"));
    auto* layout = new QVBoxLayout(this);

    auto* numeri = new QHBoxLayout;
    // Index 6 is the jolly: the gap and the "Jolly" label are added before its box, so the row
    // reads six numbers, the label and then the jolly.
    for (int i = 0; i < 7; ++i) {
        Numeri[static_cast<std::size_t>(i)] = Casella(this, QStringLiteral("Numeri_%1").arg(i));
        if (i == 6) {
            numeri->addSpacing(12);
            LabelJolly = Etichetta(this, "LabelJolly", QStringLiteral("Jolly"));
            numeri->addWidget(LabelJolly);
        }
        numeri->addWidget(Numeri[static_cast<std::size_t>(i)]);
    }
    numeri->addStretch(1);
    layout->addLayout(numeri);

    auto* data = new QHBoxLayout;
    LabelData = Etichetta(this, "LabelData", QStringLiteral("Data estrazione"));
    // The initial "00" is overwritten with today's date each time the window shows.
    txtDay = Casella(this, QStringLiteral("txtDay"), QStringLiteral("00"));
    txtMonth = Casella(this, QStringLiteral("txtMonth"), QStringLiteral("00"));
    // The year as the player writes it: its last two digits or all four.
    txtYear = Casella(this, QStringLiteral("txtYear"), QStringLiteral("00"), 4);
    data->addWidget(LabelData);
    data->addWidget(txtDay);
    data->addWidget(Etichetta(this, "LabelBarra_0", QStringLiteral("/")));
    data->addWidget(txtMonth);
    data->addWidget(Etichetta(this, "LabelBarra_1", QStringLiteral("/")));
    data->addWidget(txtYear);
    data->addStretch(1);
    layout->addLayout(data);

    auto* pulsanti = new QHBoxLayout;
    axButton1 = new QPushButton(QStringLiteral("OK"), this);
    axButton1->setObjectName(QStringLiteral("axButton1"));
    axButton2 = new QPushButton(QStringLiteral("Annulla"), this);
    axButton2->setObjectName(QStringLiteral("axButton2"));
    // Neither button becomes the default by itself, so Enter is handled only by InvioPreme below.
    axButton1->setAutoDefault(false);
    axButton2->setAutoDefault(false);
    pulsanti->addStretch(1);
    pulsanti->addWidget(axButton1);
    pulsanti->addWidget(axButton2);
    layout->addLayout(pulsanti);
    // SetFixedSize makes the dialog exactly its layout's size, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in any box stores the column, as OK does (an incomplete one is refused, saying why).
    InvioPreme({Numeri[0], Numeri[1], Numeri[2], Numeri[3], Numeri[4], Numeri[5], Numeri[6], txtDay, txtMonth, txtYear},
               axButton1);
    connect(axButton1, &QPushButton::clicked, this, &Form25::axButton1_Click);
    connect(axButton2, &QPushButton::clicked, this, &Form25::axButton2_Click);
}

void Form25::Form_Activate() {
    Numeri[0]->setFocus();
    const QDate oggi = Oggi();
    txtDay->setText(QString::number(oggi.day()));
    txtMonth->setText(QString::number(oggi.month()));
    // The year is taken modulo 100 and padded to width 2 with '0', so a remainder of 7 is written
    // "07", not "7".
    txtYear->setText(QStringLiteral("%1").arg(oggi.year() % 100, 2, 10, QLatin1Char('0')));
}

void Form25::axButton1_Click() {
    std::array<std::string, 7> testi;
    // All seven texts go to the validator as typed, and it decides what an empty or bad box means.
    for (std::size_t i = 0; i < 7; ++i) testi[i] = Numeri[i]->text().toStdString();
    const EsitoInserimento esito = ValidaInserimento(testi, txtDay->text().toStdString(),
                                                     txtMonth->text().toStdString(), txtYear->text().toStdString());
    if (!esito.valido()) {
        MsgBox(QString::fromStdString(esito.errore), Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
        return;
    }
    // A typed date before the last draw, or in the future, is likelier a slip; the refusal says how
    // an older missing draw gets in (the update puts it at its date's place).
    QString errore;
    std::optional<QString> ultima;
    EsitoAggiunta aggiunta;
    // When the last date cannot be read, none of the checks below run: aggiunta stays
    // default-constructed, and errore carries the read's error to the message below.
    if (DataUltimaEstrazione(DbArchivio(), ultima, errore)) {
        // value_or turns an archive with no last date into an empty QString, and today is passed
        // in ISO form.
        const std::string motivo = MotivoDataNonAmmessa(esito.estrazione.estrazione, ultima.value_or(QString()).toStdString(),
                                                        Oggi().toString(Qt::ISODate).toStdString());
        if (!motivo.empty()) {
            MsgBox(QString::fromUtf8(MsgErroreData) + QLatin1Char('\r') + QString::fromStdString(motivo), Pulsanti::OK,
                   Icona::Critical, QStringLiteral("Attenzione"));
            return;
        }
        aggiunta = AggiungiEstrazione(esito.estrazione);
        // One draw per date and per drawing: the window stays open for the entry to be corrected.
        if (aggiunta.giaInArchivio) {
            MsgBox(MsgGiaInArchivio(*aggiunta.giaInArchivio, esito.estrazione), Pulsanti::OK, Icona::Exclamation,
                   QStringLiteral("Attenzione"));
            return;
        }
        // The reason for a store that failed for any cause other than a duplicate is kept for the
        // message below.
        errore = aggiunta.errore;
    }
    // A zero id marks a draw that was not stored. The window unloads either way, so only a bad
    // entry, a refused date or a duplicate keeps it open.
    if (aggiunta.id == 0) MsgBox(MsgErroreSeguente + errore, Pulsanti::OK, Icona::Critical, QStringLiteral("Errore"));
    contesto_.scarica<Form25>();
}

void Form25::axButton2_Click() { contesto_.scarica<Form25>(); }

void Form25::MostraModale() {
    if (contesto_.trova<Form25>() != this) return;
    exec();
}

void Form25::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The window is centred on the available area of the screen it is on; with no screen it stays
    // where the system placed it.
    if (QScreen* schermo = screen()) move(schermo->availableGeometry().center() - rect().center());
    // This runs at every show, so each opening starts with today's date and the focus on the first
    // box.
    Form_Activate();
}

} // namespace quintora
