/*
 * Keeps the conditions editor's widgets and its store in step. Each drop-down list writes its
 * index straight into the matching store member, and each list-editor button runs its command and
 * then redraws. aggiornaVista copies the whole store into the widgets while inAggiornamento_ is
 * set, so the signals those updates emit are not written back and no field check runs. Every
 * activation re-reads the forecast numbers to decide which number boxes are enabled. The event
 * filter checks a numeric field when it is left and filters its keys. "Resetta" and "Suggerisci"
 * end by unloading this window and carrying on through the context alone.
 */
#include "app/conditions/form3.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/conditions/archivio_condizioni.h"
#include "app/conditions/form16.h"
#include "app/conditions/form3_interni.h"
#include "app/conditions/preparazione.h"
#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/posizione_finestra.h"
#include "platform/messaggi.h"

namespace quintora {
namespace {

using namespace editore;

// Shows the entries of a list. Entries appended at the end leave the selection where it was (as
// adding an entry does); any other change empties the list and fills it again with nothing
// selected (as deleting, modifying or resetting does).
void impostaLista(QListWidget* lista, const QStringList& voci) {
    QStringList attuali;
    for (int i = 0; i < lista->count(); ++i) attuali << lista->item(i)->text();
    if (attuali == voci) return;
    // Example: the list shows [a, b] and the entries are [a, b, c], so only c is appended and the
    // selection stays; with [a, c] the list is cleared and filled again.
    if (voci.size() > attuali.size() && voci.mid(0, attuali.size()) == attuali) {
        lista->addItems(voci.mid(attuali.size()));
        return;
    }
    lista->clear();
    lista->addItems(voci);
}

// The selected entry of a list (0-based), -1 when none is selected. The current row alone is not
// a selection: the list makes its first entry current when it merely receives the focus.
int rigaSelezionata(const QListWidget* lista) {
    const QList<QListWidgetItem*> scelte = lista->selectedItems();
    // The first selected item decides, and its row is looked up in the list.
    return scelte.isEmpty() ? -1 : lista->row(scelte.front());
}

void impostaTesto(QLineEdit* e, const QString& t) {
    // setText moves the cursor to the end, so an unchanged field keeps its cursor and selection
    // when the view is redrawn.
    if (e->text() != t) e->setText(t);
}

void impostaStile(QWidget* w, const QString& stile) {
    // Setting a style sheet polishes the widget again; skipping an equal one spares the 180 number
    // buttons on every redraw.
    if (w->styleSheet() != stile) w->setStyleSheet(stile);
}

} // namespace

Form3::Form3(Contesto& contesto) : contesto_(contesto) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Impostazione delle condizioni"));
    // Fixed border, no minimise, maximise or close box: the buttons are the only way out.
    ImpostaCornice(*this, Cornice::FissaSenzaChiusura);
    setModal(true);
    costruisci();
    aggiornaVista();
}

// Fields losing the focus while the window goes away check nothing.
Form3::~Form3() { inAggiornamento_ = true; }

// ---- the commands of the drop-down lists and the list editors ----

void Form3::collegaTendine() {
    // Drop-down lists.
    const std::pair<QComboBox*, int ImpostazioniCondizioni::*> tendine[] = {
        {ui_.Combo3, &ImpostazioniCondizioni::Combo3}, {ui_.Combo5, &ImpostazioniCondizioni::Combo5},
        {ui_.Combo6, &ImpostazioniCondizioni::Combo6}, {ui_.Combo7, &ImpostazioniCondizioni::Combo7},
        {ui_.Combo8, &ImpostazioniCondizioni::Combo8}, {ui_.Combo9, &ImpostazioniCondizioni::Combo9},
        {ui_.Combo10, &ImpostazioniCondizioni::Combo10}};
    // Each entry pairs a combo with a pointer to a member of the ImpostazioniCondizioni base, so
    // its handler writes the index into that member without a separate function per combo.
    for (const auto& [combo, membro] : tendine) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, membro](int i) {
            // The index is -1 when a combo is emptied, and setCurrentIndex in aggiornaVista emits
            // this signal too; neither case may reach the store.
            if (inAggiornamento_ || i < 0) return;
            this->*membro = i;
        });
    }
    // Unlike the plain lists, Combo1 and Combo2 go through ScegliCombo1/ScegliCombo2 and then a
    // full redraw, so whatever those change in the store reaches the widgets.
    connect(ui_.Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (inAggiornamento_ || i < 0) return;
        ScegliCombo1(i);
        aggiornaVista();
    });
    connect(ui_.Combo2, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (inAggiornamento_ || i < 0) return;
        ScegliCombo2(i);
        aggiornaVista();
    });
}

void Form3::collegaEditoriListe() {
    ParametriCondizioni& par = contesto_.parametri();
    // The number indexes ui_.Command as the button's own number (Command1 is element 1); after
    // every action the view is redrawn from the store.
    auto collega = [this](int numero, auto azione) {
        connect(ui_.Command[static_cast<std::size_t>(numero)], &QPushButton::clicked, this, [this, azione] {
            azione();
            aggiornaVista();
        });
    };
    collega(1, [this, &par] { Command1_Click(par); });
    // Deleting an entry, also as the first half of "modifica", leaves no entry selected.
    auto senzaSelezione = [](QListWidget* lista, int selezionata) {
        if (selezionata < 0) return;
        lista->setCurrentItem(nullptr);
        lista->clearSelection();
    };
    collega(2, [this, &par, senzaSelezione] {
        // The selection is read from the widget before the command runs; -1 (nothing selected) is
        // passed on as is, and senzaSelezione then leaves the list alone.
        const int s = rigaSelezionata(ui_.List2);
        Command2_Click(par, s);
        senzaSelezione(ui_.List2, s);
    });
    collega(3, [this, &par, senzaSelezione] {
        const int s = rigaSelezionata(ui_.List2);
        Command3_Click(par, s);
        senzaSelezione(ui_.List2, s);
    });
    collega(4, [this, &par] {
        if (confermaReset(QStringLiteral("Si è sicuri di voler cancellare tutte le colonne filtro?"))) ResettaColonneFiltro(par);
    });
    collega(5, [this] {
        Command5_Click();
        fuocoSuText1();
    });
    // A section field that can't be read is refused before anything changes, the selection included.
    collega(10, [this, &par] {
        if (!rifiuta(SezioneIllegibile())) Command10_Click(par);
    });
    collega(9, [this, &par, senzaSelezione] {
        if (rifiuta(SezioneIllegibile())) return;
        const int s = rigaSelezionata(ui_.List3);
        Command9_Click(par, s);
        senzaSelezione(ui_.List3, s);
    });
    collega(8, [this, &par, senzaSelezione] {
        const int s = rigaSelezionata(ui_.List3);
        Command8_Click(par, s);
        senzaSelezione(ui_.List3, s);
    });
    collega(7, [this, &par] {
        if (confermaReset(QStringLiteral("Si è sicuri di voler cancellare tutte le sezioni?"))) ResettaSezioni(par);
    });
    collega(6, [this] {
        Command6_Click();
        fuocoSuText1();
    });
    collega(15, [this, &par] {
        // The view is still redrawn after the message, because collega always calls aggiornaVista.
        if (!Command15_Click(par)) MsgBox(MsgSequelaCorta, Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
    });
    collega(14, [this, &par, senzaSelezione] {
        // A refused modification changes nothing, the selection included.
        const int s = rigaSelezionata(ui_.List4);
        // Returning before senzaSelezione keeps the row selected after a refusal.
        if (!Command14_Click(par, s)) {
            MsgBox(MsgSequelaCorta, Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
            return;
        }
        senzaSelezione(ui_.List4, s);
    });
    collega(13, [this, &par, senzaSelezione] {
        const int s = rigaSelezionata(ui_.List4);
        Command13_Click(par, s);
        senzaSelezione(ui_.List4, s);
    });
    collega(12, [this, &par] {
        if (confermaReset(QStringLiteral("Si è sicuri di voler cancellare tutte le sequelePD?"))) ResettaSequele(par);
    });
    collega(16, [this] { Command16_Click(); });
}

// ---- store -> widgets ----

void Form3::aggiornaVista() {
    // Set first so that the signals of setCurrentIndex, setChecked and setText below are ignored
    // by the handlers and by the focus-out check.
    inAggiornamento_ = true;
    // A stored tab outside 0..14 shows the nearest tab (20 shows tab 14), and the stored value
    // itself is left as it is.
    ui_.SSTab1->setCurrentIndex(std::clamp(SSTab1, 0, 14));
    // Exactly one tab button is checked: the one of the page actually shown after the clamp.
    for (int s = 0; s < 15; ++s) ui_.schede[static_cast<std::size_t>(s)]->setChecked(s == ui_.SSTab1->currentIndex());
    for (int k = 0; k < 15; ++k) ui_.chkAttivo[static_cast<std::size_t>(k)]->setChecked(chkAttivo[static_cast<std::size_t>(k)]);

    // List1: its texts, then its ticks.
    bool uguali = ui_.List1->count() == static_cast<int>(List1.size());
    // List1 is rebuilt only when its count or any of its texts differs, so an unchanged list keeps
    // its scroll position and current row.
    for (int i = 0; uguali && i < ui_.List1->count(); ++i)
        uguali = ui_.List1->item(i)->text() == List1[static_cast<std::size_t>(i)].testo;
    if (!uguali) {
        ui_.List1->clear();
        for (const auto& v : List1) {
            auto* voce = new QListWidgetItem(v.testo, ui_.List1);
            voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
        }
    }
    // After a possible rebuild the widget has as many rows as the store, so the store can be
    // indexed by row.
    for (int i = 0; i < ui_.List1->count(); ++i)
        ui_.List1->item(i)->setCheckState(List1[static_cast<std::size_t>(i)].spuntata ? Qt::Checked : Qt::Unchecked);

    ui_.Combo1->setCurrentIndex(Combo1);
    ui_.Combo2->setCurrentIndex(Combo2);
    ui_.Combo3->setCurrentIndex(Combo3);
    ui_.Combo5->setCurrentIndex(Combo5);
    ui_.Combo6->setCurrentIndex(Combo6);
    ui_.Combo7->setCurrentIndex(Combo7);
    ui_.Combo8->setCurrentIndex(Combo8);
    ui_.Combo9->setCurrentIndex(Combo9);
    ui_.Combo10->setCurrentIndex(Combo10);

    // Loops over the store array's size and ticks the widget of the same index.
    auto caselle = [](auto& widget, const auto& valori) {
        for (std::size_t i = 0; i < valori.size(); ++i) widget[i]->setChecked(valori[i]);
    };
    caselle(ui_.Check1, Check1);
    caselle(ui_.chkNumeriCF, chkNumeriCF);
    caselle(ui_.chkPuntiCF, chkPuntiCF);
    caselle(ui_.chkGruppiPari, chkGruppiPari);
    caselle(ui_.chkGruppiDispari, chkGruppiDispari);
    caselle(ui_.chkInterruzioniPD, chkInterruzioniPD);
    caselle(ui_.Check18, Check18);
    caselle(ui_.Check2, Check2);
    ui_.Check20->setChecked(Check20);
    for (int i = 0; i < 3; ++i) ui_.Command11[static_cast<std::size_t>(i)]->setText(Command11[static_cast<std::size_t>(i)]);

    for (auto& [c, e] : ui_.campi) impostaTesto(e, testo(c));
    impostaTesto(ui_.txtPosizioni, txtPosizioni);

    impostaLista(ui_.List2, List2);
    impostaLista(ui_.List3, List3);
    impostaLista(ui_.List4, List4);
    // Runs after the ticks are set, because the yellow background it gives depends on isChecked.
    aggiornaNumeri();
    inAggiornamento_ = false;
}

void Form3::aggiornaNumeri() {
    for (int n = 0; n < 90; ++n) {
        const bool abilitato = abilitati_[static_cast<std::size_t>(n)];
        // Both grids, chkNumeriCF and Check18, share the enabled state of each number. Example:
        // number 7 in the forecast and ticked gives "color: blue; background-color: rgb(255, 255,
        // 0); " on both of its buttons.
        for (QPushButton* b : {ui_.chkNumeriCF[static_cast<std::size_t>(n)], ui_.Check18[static_cast<std::size_t>(n)]}) {
            b->setEnabled(abilitato);
            QString stile = QStringLiteral("QPushButton { color: %1; %2}")
                                .arg(abilitato ? QStringLiteral("blue") : QStringLiteral("black"),
                                     b->isChecked() ? QStringLiteral("background-color: rgb(255, 255, 0); ") : QString());
            impostaStile(b, stile);
        }
    }
}

// Each activation: the number boxes of the forecast numbers are enabled (blue), the others
// disabled (black); their ticks stay.
void Form3::attivazione() {
    abilitati_.fill(false);
    const auto& pronostico = contesto_.sistema().NumeriPronostico;
    // Element 0 of NumeriPronostico is skipped, values outside 1..90 are ignored, and number n
    // marks element n - 1.
    for (std::size_t i = 1; i < pronostico.size(); ++i) {
        const int n = pronostico[i];
        if (n >= 1 && n <= 90) abilitati_[static_cast<std::size_t>(n - 1)] = true;
    }
    aggiornaVista();
}

void Form3::showEvent(QShowEvent* e) {
    attivazione();
    QDialog::showEvent(e);
}

void Form3::changeEvent(QEvent* e) {
    // Re-run each time the window becomes active again, so a forecast changed while another window
    // was on top shows at once.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) attivazione();
    QDialog::changeEvent(e);
}

void Form3::closeEvent(QCloseEvent* e) {
    // Closes from the window system, which are spontaneous, are ignored; a close called from the
    // code goes through.
    if (e->spontaneous()) e->ignore();
    else QDialog::closeEvent(e);
}

// Left empty so that Escape does not close the dialog.
void Form3::reject() {}

bool Form3::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut && !inAggiornamento_) {
        // Leaving a numeric field: its check. Switching to another application or opening a
        // drop-down list is not leaving it.
        const auto ragione = static_cast<QFocusEvent*>(evento)->reason();
        const QVariant campo = oggetto->property(ProprietaCampo);
        if (campo.isValid() && ragione != Qt::ActiveWindowFocusReason && ragione != Qt::PopupFocusReason) {
            const Campo c = static_cast<Campo>(campo.toInt());
            // The view is redrawn whether or not the field was refused, so the field shows what
            // the store now holds.
            const bool rifiutato = EsciCampo(c).has_value();
            aggiornaVista();
            if (rifiutato) segnalaUscita(c, ragione);
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* e = qobject_cast<QLineEdit*>(oggetto);
        const QVariant filtro = oggetto->property(ProprietaFiltro);
        if (e && filtro.isValid()) {
            auto* tasto = static_cast<QKeyEvent*>(evento);
            const QString t = tasto->text();
            const bool carattere = !t.isEmpty() && t[0].isPrint();
            switch (static_cast<Filtro>(filtro.toInt())) {
            case Filtro::Cifre:
                // Digits and Backspace only.
                if (carattere && !(t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128)) return true;
                break;
            case Filtro::Virgola:
                if (t == QLatin1String(".")) {
                    // The comma is inserted in place of the dot and textEdited is emitted by hand,
                    // so handlers of user edits see the change; the dot key itself is consumed.
                    e->insert(QStringLiteral(","));
                    emit e->textEdited(e->text());
                    return true;
                }
                break;
            case Filtro::Qualsiasi: break;
            }
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void Form3::fuocoSuText1() {
    // A hidden or disabled Text1 does not get the focus.
    if (ui_.Text1->isVisible() && ui_.Text1->isEnabled()) ui_.Text1->setFocus();
}

bool Form3::rifiuta(const std::optional<CampoRifiutato>& rifiuto) {
    if (!rifiuto) return false;
    // Counted so that a refusal queued by segnalaUscita can tell that another refusal was shown
    // after it was queued.
    ++rifiutiMostrati_;
    MsgBox(rifiuto->messaggio, Pulsanti::OK, Icona::Critical, TitoloCampoRifiutato);
    // When the editor is not shown, as when CliccaAccetta runs it hidden, only the message box
    // appears.
    if (isVisible()) {
        mostraScheda(rifiuto->scheda);
        if (auto* e = findChild<QLineEdit*>(rifiuto->controllo)) {
            e->setFocus(Qt::OtherFocusReason);
            e->selectAll();
        }
    }
    return true;
}

void Form3::segnalaUscita(Campo c, Qt::FocusReason ragione) {
    // The widget now holding the focus is where the focus went.
    const QWidget* verso = QApplication::focusWidget();
    if (ragione == Qt::MouseFocusReason && (verso == ui_.axButton1 || verso == ui_.axButton2 || verso == ui_.axButton3))
        return;
    // The count is taken now and compared when the queued call runs.
    const int mostrati = rifiutiMostrati_;
    QMetaObject::invokeMethod(
        this,
        [this, c, mostrati] {
            if (mostrati != rifiutiMostrati_ || !isVisible()) return;
            // The field is read again at that moment, so one fixed in the meantime shows nothing.
            rifiuta(LeggiCampo(c).rifiuto);
        },
        Qt::QueuedConnection);
}

void Form3::esciDalCampoConFuoco() {
    if (!isVisible()) return;
    QWidget* fuoco = focusWidget();
    // With the focus on "Accetta" there is no field to leave.
    if (!fuoco || fuoco == ui_.axButton1) return;
    const QVariant campo = fuoco->property(ProprietaCampo);
    if (!campo.isValid()) return;
    // A refusal here is not shown, because "Accetta", which runs next, refuses the field itself.
    EsciCampo(static_cast<Campo>(campo.toInt()));
    aggiornaVista();
}

bool Form3::confermaReset(const QString& domanda) {
    return MsgBox(domanda, Pulsanti::YesNo, Icona::Question, QStringLiteral("Attenzione"), 2) == Risposta::Yes;
}

// ---- lifetime and buttons ----

void Form3::Form_Load() {
    DimensionaParametriIniziali(contesto_.parametri());
    AggiornaMenuCondizioni(contesto_);
}

void Form3::Mostra() {
    CentraSulloSchermo(this);
    // exec blocks until the editor is hidden by "Accetta" or unloaded.
    exec();
}

bool Form3::axButton1_Click() {
    SorgenteDbArchivio archivio;
    const EsitoAccetta esito = Accetta(contesto_.parametri(), contesto_.statistiche(), archivio);
    // A refused field returns before anything else: no archive error, menu update or hiding.
    if (rifiuta(esito.rifiuto)) return false;
    // Archive errors are each shown in their own box, yet the editor still accepts and hides.
    for (const QString& e : esito.errori) MsgBox(e, Pulsanti::OK, Icona::Critical, TitoloErroreArchivio);
    AggiornaMenuCondizioni(contesto_);
    aggiornaVista();
    hide();
    return true;
}

void Form3::axButton2_Click() {
    if (MsgBox(QStringLiteral("Si è sicuri di voler resettare tutte le condizioni?"), Pulsanti::YesNo, Icona::Question,
               QStringLiteral("Attenzione"), 2) != Risposta::Yes)
        return;
    // From here on this window is gone: only the context is used.
    Contesto& c = contesto_;
    // Unloading destroys this object, which is why only the reference c is used from here on.
    c.scarica<Form3>();
    PreparaCondizioni(c);
    c.carica<Form3>()->Mostra();
}

void Form3::axButton3_Click() {
    Contesto& c = contesto_;
    if (!ChiediUltimeSestine(c)) return;
    // The current settings are dropped: a fresh editor, prepared for the forecast, under the
    // archive parameters.
    c.scarica<Form3>();
    PreparaCondizioni(c);
    Form3* nuovo = c.carica<Form3>();
    // The wait cursor marks the fresh editor while the parameters window loads and runs its
    // analysis.
    nuovo->setCursor(Qt::WaitCursor);
    MostraParametriSestine(c);
    // nuovo may no longer exist when the call returns, because the parameters window's "Imposta
    // questi parametri" starts the editor afresh; trova looks it up again.
    if (Form3* ancora = c.trova<Form3>()) ancora->unsetCursor();
}

// carica creates the editor hidden, with its initial values, when it is not loaded yet.
bool CliccaAccetta(Contesto& c) { return c.carica<Form3>()->CliccaAccetta(); }

bool CampiCondizioniLeggibili(Contesto& c) { return c.carica<Form3>()->CampiLeggibili(); }

} // namespace quintora
