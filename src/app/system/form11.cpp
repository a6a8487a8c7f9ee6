/*
 * Builds and runs the dialog about the system in memory. On load it fills the system sentence, the
 * list of active conditions and the tolerance text; each time the program shows it, the stored
 * column price is written into the text box. The arrow buttons step the typed price through
 * CostoGiu and CostoSu, starting from the stored price when the text can't be read. OK checks the
 * typed amount, writes it to the archive first and only on success updates CostoColonna and panel
 * 4, then unloads the dialog; cancelling just unloads it.
 */
#include "app/system/form11.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/conditions/form3.h"
#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/visualizzazione.h"
#include "engine/core/informazioni_sistema.h"
#include "platform/database.h"
#include "platform/messaggi.h"

namespace quintora {
namespace {

// The counts are the upper bound of NumeriFissi and the upper bounds of the second dimension of
// ColonneFiltroNumeri, Sezioni and SequelePD.
ConteggiCondizioni ConteggiDaParametri(const ParametriCondizioni& p) {
    return {p.numeroFissi(), p.numeroColonneFiltro(), p.numeroSezioni(), p.numeroSequele()};
}

// The tolerance as the editor's Combo9 shows it. Only an editor already loaded is read: loading it
// for this would switch every condition off.
int IndiceCombo9(Contesto& c) {
    const Form3* editor = c.trova<Form3>();
    if (!editor) return 0;
    return editor->Combo9;
}

// Engine texts are std::string; fromStdString reads them as UTF-8 for the widgets.
QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

Form11::Form11(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form11"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Informazioni sul sistema in memoria"));
    auto* layout = new QVBoxLayout(this);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo di sistema"), this);
    tipo->setObjectName(QStringLiteral("FrameTipo"));
    auto* lt = new QVBoxLayout(tipo);
    lbltiposistema = new QLabel(tipo);
    lbltiposistema->setObjectName(QStringLiteral("lbltiposistema"));
    lbltiposistema->setWordWrap(true);
    lbltiposistema->setMinimumWidth(320);
    lt->addWidget(lbltiposistema);
    layout->addWidget(tipo);

    auto* condizioni = new QGroupBox(QStringLiteral("Condizioni attive"), this);
    condizioni->setObjectName(QStringLiteral("FrameCondizioni"));
    auto* lc = new QVBoxLayout(condizioni);
    List1 = new QListWidget(condizioni);
    List1->setObjectName(QStringLiteral("List1"));
    Label1 = new QLabel(condizioni);
    Label1->setObjectName(QStringLiteral("Label1"));
    lc->addWidget(List1);
    lc->addWidget(Label1);
    layout->addWidget(condizioni);

    auto* costo = new QGroupBox(QStringLiteral("Costo di una colonna"), this);
    costo->setObjectName(QStringLiteral("FrameCosto"));
    auto* lk = new QHBoxLayout(costo);
    Text1 = new QLineEdit(costo);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1->setFixedWidth(80);
    // A plain container for the two arrows: only UpDown1_Su and UpDown1_Giu are connected below.
    UpDown1 = new QWidget(costo);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    auto* lu = new QVBoxLayout(UpDown1);
    lu->setContentsMargins(0, 0, 0, 0);
    lu->setSpacing(0);
    UpDown1_Su = new QToolButton(UpDown1);
    UpDown1_Su->setObjectName(QStringLiteral("UpDown1_Su"));
    UpDown1_Su->setArrowType(Qt::UpArrow);
    UpDown1_Giu = new QToolButton(UpDown1);
    UpDown1_Giu->setObjectName(QStringLiteral("UpDown1_Giu"));
    UpDown1_Giu->setArrowType(Qt::DownArrow);
    lu->addWidget(UpDown1_Su);
    lu->addWidget(UpDown1_Giu);
    auto* euro = new QLabel(QStringLiteral("€"), costo);
    euro->setObjectName(QStringLiteral("lblEuro"));
    lk->addWidget(Text1);
    lk->addWidget(UpDown1);
    lk->addWidget(euro);
    lk->addStretch(1);
    layout->addWidget(costo);

    axButton1 = new QPushButton(QStringLiteral("OK"), this);
    axButton1->setObjectName(QStringLiteral("axButton1"));
    axButton1->setDefault(true);
    layout->addWidget(axButton1, 0, Qt::AlignCenter);

    connect(UpDown1_Su, &QToolButton::clicked, this, &Form11::UpDown1_UpClick);
    connect(UpDown1_Giu, &QToolButton::clicked, this, &Form11::UpDown1_DownClick);
    connect(axButton1, &QPushButton::clicked, this, &Form11::axButton1_Click);
}

void Form11::Form_Load() {
    Sistema& s = contesto_.sistema();
    const int righe = RigheGriglia(contesto_);
    lbltiposistema->setText(q(FraseTipoSistema(s, righe)));
    const auto& attive = contesto_.parametri().CondizioneAttiva;
    for (const std::string& riga : RigheCondizioniAttive(attive, ConteggiDaParametri(contesto_.parametri())))
        List1->addItem(q(riga));
    // attive[14] decides whether the tolerance text carries a count: only then is Combo9 of an
    // already loaded editor read, otherwise 0 is passed.
    const bool recupero = attive[14];
    Label1->setText(q(TestoErroriAmmessi(recupero, recupero ? IndiceCombo9(contesto_) : 0)));
}

void Form11::Form_Activate() { Text1->setText(q(TestoImporto(contesto_.sistema().CostoColonna))); }

void Form11::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Only a show the program asks for refreshes the price; a spontaneous one from the window
    // system, such as a restore after minimising, keeps whatever is being typed.
    if (!evento->spontaneous()) Form_Activate();
}

Denaro Form11::valoreTesto() const {
    // LeggiImporto gives an empty result on text it can't read; the stored CostoColonna is then
    // the base, so a step from bad text moves from the saved price.
    const auto importo = LeggiImporto(Text1->text().toStdString());
    return importo ? *importo : contesto_.sistema().CostoColonna;
}

// Each click reads the text again, so a value typed by hand becomes the base of the step.
void Form11::UpDown1_DownClick() { Text1->setText(q(TestoImporto(CostoGiu(valoreTesto())))); }

void Form11::UpDown1_UpClick() { Text1->setText(q(TestoImporto(CostoSu(valoreTesto())))); }

void Form11::axButton1_Click() {
    Sistema& s = contesto_.sistema();
    // Parsed again here rather than trusting the last step, since the player may have typed in
    // Text1.
    const auto importo = LeggiImporto(Text1->text().toStdString());
    if (!importo || !CostoAmmesso(*importo)) {
        MsgBox(QStringLiteral("Il costo di una colonna deve essere un importo maggiore di zero, fino a 1.000 €."), Pulsanti::OK,
               Icona::Critical, QStringLiteral("Attenzione"));
        Form_Activate();  // the previous price comes back
        Text1->setFocus();
        return;
    }
    // The archive is written before memory: when the write fails, CostoColonna and panel 4 stay
    // untouched and the dialog stays open with the typed text, so memory and archive don't drift
    // apart.
    if (!ScriviCostoColonna(*importo)) {
        MsgBox(QStringLiteral("Impossibile salvare il costo di una colonna nell'archivio."), Pulsanti::OK,
               Icona::Critical, QStringLiteral("Errore"));
        return;
    }
    s.CostoColonna = *importo;
    // Panel 4 shows the system's cost, which depends on the column price, so it is recomputed only
    // after CostoColonna changes.
    s.ImpostaPannello(4, PannelloCostoSistema(s));
    // Closes by unloading through the context, the same path reject takes.
    contesto_.scarica<Form11>();
}

// Escape or the window's close button: unloads without storing anything, so the price stays as it
// was.
void Form11::reject() { contesto_.scarica<Form11>(); }

bool ScriviCostoColonna(Denaro costo) {
    // With no archive open nothing is attempted, and the caller reports the save error.
    if (!DbArchivioAperto()) return false;
    QSqlQuery query(DbArchivio());
    // Only the first row by rowid is changed; any further rows keep their value.
    query.prepare(QStringLiteral(
        "UPDATE costo SET costocol = ? WHERE rowid = (SELECT rowid FROM costo ORDER BY rowid LIMIT 1)"));
    // The archive holds euros as a real number: an amount of 2.5 × UnEuro is stored as 2.5.
    query.addBindValue(static_cast<double>(costo) / static_cast<double>(UnEuro));
    // An empty table updates zero rows and counts as a failure, as does a statement that fails.
    return query.exec() && query.numRowsAffected() == 1;
}

} // namespace quintora
