/*
 * Checks the system's active columns against a typed winning column. The player types six numbers
 * and the jolly into Text1, and "Avvia ricerca" runs SpogliaColonne over the active set with a
 * progress bar. The run then writes the per-category counts, fills the winners window (Form8) and
 * recomputes the prize total. The members inCorso_, colonnaControllata_, daSalvare_ and
 * colonneCambiate_ tie a finished check to the column and the columns it checked: retyping the
 * column or changing the columns forgets the check, and "Salva esito" adds a complete check to the
 * ledger once. At load the archive's last draw fills the boxes, and "memorizza" appends a typed
 * column as today's draw.
 */
#include "app/checking/form6.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "app/archive/archivio.h"
#include "app/checking/form10.h"
#include "app/checking/form8.h"
#include "app/checking/registro_vincite.h"
#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/finestre_spoglio.h"
#include "app/core/pulsanti.h"
#include "engine/checking/vincite.h"
#include "engine/conditions/rapporto_errori.h"
#include "engine/core/formato.h"
#include "engine/core/sistema.h"
#include "platform/database.h"
#include "platform/messaggi.h"
#include "platform/orologio.h"

namespace quintora {

namespace {

// There is one caption per counter in lblPunti order. The first CategoriePremiate counters pair by
// index with the prize boxes, so "Ai 6" goes with "Punti 6".
const char* const DidascalieCategorie[NumeroCategorie] = {"Punti 6", "Punti 5+1", "Punti 5", "Punti 4",
                                                          "Punti 3", "Punti 2", "Punti 1", "Punti 0"};
const char* const DidascaliePremi[CategoriePremiate] = {"Ai 6", "Ai 5+1", "Ai 5", "Ai 4", "Ai 3", "Ai 2"};
const QString TitoloSalvaEsito = QStringLiteral("Salva esito");

QPushButton* Pulsante(QWidget* padre, const QString& nome, const QString& testo, const QString& suggerimento) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(nome);
    b->setToolTip(suggerimento);
    b->setAutoDefault(false);
    return b;
}

// A sunken panel label for values the player does not type: the counters and the total.
QLabel* Riquadro(QWidget* padre, const QString& nome, const QString& testo, Qt::Alignment allineamento) {
    auto* l = new QLabel(testo, padre);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(allineamento | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

std::string Testo(const QLineEdit* e) { return e->text().toStdString(); }

} // namespace

Form6::Form6(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form6"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Spoglio colonne vincenti"));
    auto* layout = new QVBoxLayout(this);
    auto* riquadri = new QHBoxLayout;
    layout->addLayout(riquadri);

    // ---- the winning column, the counters and the run ----
    Frame1 = new QGroupBox(QStringLiteral("Colonna vincente"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(Frame1);
    auto* caselle = new QHBoxLayout;
    // There are seven boxes: indexes 0 to 5 hold the numbers and 6 holds the jolly, with a gap and
    // the "N° Jolly" label before it.
    for (int i = 0; i < 7; ++i) {
        auto* t = new QLineEdit(Frame1);
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // No validator is set, so any characters can be typed; the text is read later through
        // ValoreIniziale.
        t->setMaxLength(2);
        t->setAlignment(Qt::AlignCenter);
        t->setFixedWidth(36);
        Text1[static_cast<std::size_t>(i)] = t;
        if (i == 6) {
            caselle->addSpacing(12);
            auto* jolly = new QLabel(QStringLiteral("N° Jolly"), Frame1);
            jolly->setObjectName(QStringLiteral("lblJolly"));
            caselle->addWidget(jolly);
        }
        caselle->addWidget(t);
    }
    caselle->addStretch(1);
    g1->addLayout(caselle, 0, 0, 1, 4);
    axButton4 = Pulsante(Frame1, QStringLiteral("axButton4"), QStringLiteral("resetta"),
                         QStringLiteral("Cancella la colonna vincente inserita"));
    axButton5 = Pulsante(Frame1, QStringLiteral("axButton5"), QStringLiteral("memorizza"),
                         QStringLiteral("Memorizza la colonna vincente"));
    auto* comandiColonna = new QHBoxLayout;
    comandiColonna->addWidget(axButton4);
    comandiColonna->addWidget(axButton5);
    comandiColonna->addStretch(1);
    g1->addLayout(comandiColonna, 1, 0, 1, 4);
    for (int i = 0; i < NumeroCategorie; ++i) {
        auto* didascalia = new QLabel(QString::fromUtf8(DidascalieCategorie[i]), Frame1);
        didascalia->setObjectName(QStringLiteral("lblCategoria_%1").arg(i));
        auto* l = Riquadro(Frame1, QStringLiteral("lblPunti_%1").arg(i), QStringLiteral("0"), Qt::AlignHCenter);
        lblPunti[static_cast<std::size_t>(i)] = l;
        // The eight counters sit in two columns of four, with the row given by 2 + i % 4 and the
        // column pair by i / 4. For example, i = 5 ("Punti 2") goes to row 3, columns 2 and 3.
        g1->addWidget(didascalia, 2 + i % 4, (i / 4) * 2);
        g1->addWidget(l, 2 + i % 4, (i / 4) * 2 + 1);
    }
    axButton1 = Pulsante(Frame1, QStringLiteral("axButton1"), QStringLiteral("Avvia ricerca"),
                         QStringLiteral("Ricerca le colonne vincenti del sistema"));
    g1->addWidget(axButton1, 6, 0, 1, 4);
    ARProgressBar1 = new QProgressBar(Frame1);
    ARProgressBar1->setObjectName(QStringLiteral("ARProgressBar1"));
    ARProgressBar1->setTextVisible(false);
    // The range is 0 to 1 until a run sets it to the number of active columns.
    ARProgressBar1->setRange(0, 1);
    ARProgressBar1->setValue(0);
    // Hidden, it keeps its place so that the window does not change size during a run.
    QSizePolicy politica = ARProgressBar1->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    ARProgressBar1->setSizePolicy(politica);
    ARProgressBar1->hide();
    g1->addWidget(ARProgressBar1, 7, 0, 1, 4);
    riquadri->addWidget(Frame1);

    // ---- the prizes ----
    Frame2 = new QGroupBox(QStringLiteral("Vincite in €"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g2 = new QGridLayout(Frame2);
    for (int i = 0; i < CategoriePremiate; ++i) {
        auto* didascalia = new QLabel(QString::fromUtf8(DidascaliePremi[i]), Frame2);
        didascalia->setObjectName(QStringLiteral("lblPremio_%1").arg(i));
        auto* t = new QLineEdit(QStringLiteral("0,00"), Frame2);
        t->setObjectName(QStringLiteral("txtCifre_%1").arg(i));
        t->setAlignment(Qt::AlignRight);
        t->setMinimumWidth(120);
        // The event filter turns the amount plain on focus, formats it as euro when focus leaves,
        // and turns a typed point into a comma.
        t->installEventFilter(this);
        txtCifre[static_cast<std::size_t>(i)] = t;
        g2->addWidget(didascalia, i, 0);
        g2->addWidget(t, i, 1);
        // Any change to a prize recomputes the total at once.
        connect(t, &QLineEdit::textChanged, this, [this] { CalcolaTotale(); });
    }
    auto* totale = new QLabel(QStringLiteral("Totale"), Frame2);
    totale->setObjectName(QStringLiteral("lblDidascaliaTotale"));
    lblTotale = Riquadro(Frame2, QStringLiteral("lblTotale"), QStringLiteral("0,00"), Qt::AlignRight);
    g2->addWidget(totale, CategoriePremiate, 0);
    g2->addWidget(lblTotale, CategoriePremiate, 1);
    axButton3 = Pulsante(Frame2, QStringLiteral("axButton3"), QStringLiteral("Salva esito"),
                         QStringLiteral("Salva la cifra spesa e quella vinta"));
    g2->addWidget(axButton3, CategoriePremiate + 1, 0, 1, 2);
    g2->setRowStretch(CategoriePremiate + 2, 1);
    riquadri->addWidget(Frame2);
    // Nothing to save until a check has run to its end.
    axButton3->setEnabled(false);

    // Hidden, it keeps its line so that the window does not change size when it shows.
    lblInterrotto = new QLabel(this);
    lblInterrotto->setObjectName(QStringLiteral("lblInterrotto"));
    lblInterrotto->setAlignment(Qt::AlignCenter);
    QSizePolicy politicaAvviso = lblInterrotto->sizePolicy();
    politicaAvviso.setRetainSizeWhenHidden(true);
    lblInterrotto->setSizePolicy(politicaAvviso);
    lblInterrotto->hide();
    layout->addWidget(lblInterrotto);

    // ---- the window's buttons ----
    auto* comandi = new QHBoxLayout;
    const char* titoli[3] = {"Colonne Vincenti", "Errori", "Chiudi finestra"};
    const char* suggerimenti[3] = {"Visualizza le sestine vincenti", "Visualizza gli errori del sistema",
                                   "Chiude la finestra di spoglio"};
    for (int i = 0; i < 3; ++i) {
        auto* b = Pulsante(this, QStringLiteral("axButton2_%1").arg(i), QString::fromUtf8(titoli[i]),
                           QString::fromUtf8(suggerimenti[i]));
        axButton2[static_cast<std::size_t>(i)] = b;
        comandi->addWidget(b);
        // Each button passes its index, which axButton2_Click switches on.
        connect(b, &QPushButton::clicked, this, [this, i] { axButton2_Click(i); });
    }
    layout->addLayout(comandi);
    // The window is fixed at its natural size; the hidden progress bar and notice already hold
    // their place in it.
    setFixedSize(sizeHint());

    // Enter in the jolly's box, the last of the winning column, starts the search.
    InvioPreme({Text1[6]}, axButton1);
    connect(axButton1, &QPushButton::clicked, this, &Form6::axButton1_Click);
    connect(axButton3, &QPushButton::clicked, this, &Form6::axButton3_Click);
    connect(axButton4, &QPushButton::clicked, this, &Form6::axButton4_Click);
    connect(axButton5, &QPushButton::clicked, this, &Form6::axButton5_Click);
    // Every change to any of the seven boxes goes through ColonnaDigitata, which may forget a
    // finished check.
    for (QLineEdit* t : Text1) connect(t, &QLineEdit::textChanged, this, &Form6::ColonnaDigitata);
}

void Form6::Form_Load() {
    // Without an open archive the boxes stay empty and "memorizza" stays enabled.
    if (!DbArchivioAperto()) return;
    QSqlQuery q(DbArchivio());
    // The highest id is the archive's last draw, and a table with no rows leaves the boxes empty.
    if (!q.exec(QStringLiteral("SELECT num1, num2, num3, num4, num5, num6, num7 FROM sestine ORDER BY id DESC LIMIT 1")) ||
        !q.next())
        return;
    std::array<int, 7> numeri{};
    for (int i = 0; i < 7; ++i) {
        // A missing value ends the load: the boxes stay empty and "memorizza" enabled.
        if (q.value(i).isNull()) return;
        numeri[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(q.value(i).toInt());
    }
    for (std::size_t i = 0; i < 7; ++i) Text1[i]->setText(QString::number(numeri[i]));
    // The boxes now hold the archive's last draw, so storing them again would only be refused as a
    // duplicate.
    axButton5->setEnabled(false);
}

// Unloading the check also unloads the winners window it filled.
void Form6::Form_Unload() { contesto_.scarica<Form8>(); }

void Form6::ColonneCambiate() {
    // During a run only a flag is set, and axButton1_Click forgets the result when the run ends;
    // otherwise the check is forgotten now.
    if (inCorso_) colonneCambiate_ = true;
    else DimenticaSpoglio();
}

// Back to the window's state before any check, but for what the player typed; "Salva esito" waits
// for a check of the columns there are now.
void Form6::DimenticaSpoglio() {
    // Every counter goes back to zero, so CalcolaTotale below computes the total of zero counts.
    ScriviConteggi(Conteggi{});
    // A new, empty list of the same capacity replaces the winners found.
    elenco_ = ElencoVincenti(capacitaElenco);
    contesto_.scarica<Form8>();
    contesto_.scarica<Form10>();
    CalcolaTotale();
    colonnaControllata_.reset();
    daSalvare_ = false;
    lblInterrotto->hide();
    axButton3->setEnabled(false);
}

// All six numbers are required: the first box whose value reads as 0 ends the read and, when
// asked, reports its index for the focus. For example, "7", "12", "0" stops at index 2. The jolly
// is rounded and passed whatever it reads, 0 included.
std::optional<ColonnaVincente> Form6::LeggiColonnaVincente(std::size_t* casellaVuota) const {
    std::array<int, 6> numeri{};
    for (std::size_t i = 0; i < 6; ++i) {
        const double valore = ValoreIniziale(Testo(Text1[i]));
        if (valore == 0) {
            if (casellaVuota) *casellaVuota = i;
            return std::nullopt;
        }
        numeri[i] = ValoreInteroArrotondato(valore);
    }
    return PreparaColonnaVincente(numeri, ValoreInteroArrotondato(ValoreIniziale(Testo(Text1[6]))));
}

// A box typed again with a number that checks the columns alike (7 for 07, the same number over
// itself) keeps the check; any other change forgets it. During a run the boxes are compared when
// it ends.
void Form6::ColonnaDigitata() {
    if (inCorso_ || !colonnaControllata_) return;
    // This is an optional comparison, so a column that no longer reads (an emptied box) also
    // differs from the checked one and forgets the check.
    if (LeggiColonnaVincente() != colonnaControllata_) DimenticaSpoglio();
}

void Form6::MostraModale() {
    if (contesto_.trova<Form6>() != this) return;
    exec();
}

void Form6::closeEvent(QCloseEvent* e) {
    // The close box unloads the window, but never during a run.
    e->ignore();
    if (inCorso_) return;
    contesto_.scarica<Form6>();
}

bool Form6::eventFilter(QObject* oggetto, QEvent* evento) {
    // Only the six prize boxes are handled here; any other object goes straight to the base
    // class's filter.
    auto* casella = qobject_cast<QLineEdit*>(oggetto);
    if (!casella || std::find(txtCifre.begin(), txtCifre.end(), casella) == txtCifre.end())
        return QDialog::eventFilter(oggetto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        // An amount that LeggiVincita cannot read is left as typed, both on focus and when focus
        // leaves.
        if (const auto importo = LeggiVincita(Testo(casella)))
            casella->setText(QString::fromStdString(TestoVincitaSemplice(*importo)));
        break;
    case QEvent::FocusOut:
        if (const auto importo = LeggiVincita(Testo(casella))) casella->setText(QString::fromStdString(FormatoEuro(*importo)));
        break;
    case QEvent::KeyPress:
        // A typed point is a decimal comma.
        if (static_cast<QKeyEvent*>(evento)->text() == QStringLiteral(".")) {
            casella->insert(QStringLiteral(","));
            // The event is consumed, so the point itself is not inserted after the comma.
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(oggetto, evento);
}

void Form6::ScriviConteggi(const Conteggi& c) {
    for (std::size_t i = 0; i < c.size(); ++i) {
        lblPunti[i]->setText(QString::number(c[i]));
        // repaint draws the value at once rather than at the next event-loop pass, so counts
        // written during a run show before the message box that follows.
        lblPunti[i]->repaint();
    }
}

void Form6::CalcolaTotale() {
    // A prize that cannot be read is passed as empty. The counts are read back from the labels'
    // text, so they must be written before this runs, and a label that is not a number reads as 0.
    std::array<std::optional<Denaro>, CategoriePremiate> premi;
    std::array<std::int64_t, CategoriePremiate> conteggi{};
    for (std::size_t i = 0; i < CategoriePremiate; ++i) {
        premi[i] = LeggiVincita(Testo(txtCifre[i]));
        conteggi[i] = lblPunti[i]->text().toLongLong();
    }
    lblTotale->setText(QString::fromStdString(FormatoEuro(CalcolaTotaleVincite(premi, conteggi).totale)));
}

void Form6::AbilitaPulsanti(bool abilita) {
    // Reset and "memorizza" are not in this list and keep their state during a run.
    for (QPushButton* b : {axButton1, axButton2[0], axButton2[1], axButton2[2]}) b->setEnabled(abilita);
    // "Salva esito" comes back only when the last check ran to its end and has not been saved yet.
    axButton3->setEnabled(abilita && daSalvare_);
}

void Form6::axButton1_Click() {
    // A second click that gets through processEvents during a run is ignored.
    if (inCorso_) return;
    Sistema& s = contesto_.sistema();
    CalcolaNumeroSchede(s);
    std::size_t vuota = 0;
    const std::optional<ColonnaVincente> letta = LeggiColonnaVincente(&vuota);
    if (!letta) {
        MsgBox(QStringLiteral("Bisogna inserire almeno i 6 numeri della colonna vincente!"), Pulsanti::OK, Icona::Critical,
               QStringLiteral("Attenzione"));
        // The focus goes to the first box that read as 0.
        Text1[vuota]->setFocus();
        return;
    }
    const ColonnaVincente vincente = *letta;

    // The run's state is set before any event can be processed: inCorso_ blocks repeat clicks,
    // closing and ColonnaDigitata, and colonneCambiate_ starts false so that only a change during
    // this run counts.
    inCorso_ = true;
    colonneCambiate_ = false;
    colonnaControllata_.reset();
    daSalvare_ = false;
    lblInterrotto->hide();
    AbilitaPulsanti(false);
    const TabellaColonne& insieme = s.InsiemeAttivo();
    const std::int32_t N = s.NumeroColonneAttive();
    // The maximum is at least 1, so an empty set still gives the bar a range of 0 to 1.
    ARProgressBar1->setRange(0, std::max<std::int32_t>(N, 1));
    ARProgressBar1->setValue(0);
    ARProgressBar1->show();
    ScriviConteggi(Conteggi{});
    // The winners window is emptied before the run, so it never shows an older check's rows while
    // this one runs.
    contesto_.carica<Form8>()->Svuota();

    elenco_ = ElencoVincenti(capacitaElenco);
    RichiamiSpoglio richiami;
    // This is called with the number of columns checked so far. processEvents keeps the window
    // responsive, and it is also what lets clicks and typing arrive during the run.
    richiami.progresso = [this](std::int32_t j) {
        ARProgressBar1->setValue(j);
        QCoreApplication::processEvents();
    };
    // When the list is full, the counts so far are shown and the player chooses: Yes returns true
    // and the run goes on.
    richiami.elencoPieno = [this](const Conteggi& c) {
        ScriviConteggi(c);
        return MsgBox(QStringLiteral("Attenzione il numero di colonne vincenti non può essere memorizzato oltre. \r"
                                     "Proseguendo l'elaborazione non sarà possibile visualizzare le colonne vincenti fin'ora "
                                     "trovate.\rProseguire?"),
                      Pulsanti::YesNo, Icona::Information, QStringLiteral("ATTENZIONE")) == Risposta::Yes;
    };
    // N is the number of active columns; esito.completo and esito.controllate tell whether the run
    // stopped early and how far it got.
    const RisultatoSpoglio esito = SpogliaColonne(insieme, N, s.NumSchede, vincente, elenco_, richiami);

    ScriviConteggi(esito.conteggi);
    ARProgressBar1->hide();
    contesto_.carica<Form8>()->Riempi(elenco_.righeOrdinate());
    CalcolaTotale();
    // The check is bound to the column it used, for ColonnaDigitata to compare against.
    colonnaControllata_ = vincente;
    // Counts of part of the columns are shown as such, and are no outcome to save.
    daSalvare_ = esito.completo;
    if (!esito.completo) {
        // For example, a run stopped after 1200 of 5000 columns names both counts, formatted by
        // FormatoMigliaia.
        lblInterrotto->setText(QStringLiteral("Spoglio interrotto: controllate %1 colonne su %2.")
                                   .arg(QString::fromStdString(FormatoMigliaia(esito.controllate)),
                                        QString::fromStdString(FormatoMigliaia(N))));
        lblInterrotto->show();
    }
    AbilitaPulsanti(true);
    // inCorso_ is cleared before the calls below, because ColonnaDigitata returns at once while it
    // is set.
    inCorso_ = false;
    // The run checked columns that changed under it: its result is not theirs. Nor is it of a
    // winning column typed otherwise meanwhile.
    if (colonneCambiate_) DimenticaSpoglio();
    else ColonnaDigitata();
}

void Form6::axButton2_Click(int indice) {
    // Index 0 shows the winners window, 1 shows the error report, and 2 hides this window.
    switch (indice) {
    case 0:
        contesto_.carica<Form8>()->MostraModale();
        break;
    case 1: {
        std::array<std::string, 6> caselle;
        for (std::size_t i = 0; i < 6; ++i) caselle[i] = Testo(Text1[i]);
        // The report opens only when the first six boxes form a column; otherwise only the message
        // is shown.
        if (!ColonnaDelRapporto(caselle)) {
            MsgBox(QString::fromUtf8(MsgNumeriNonValidi), Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
            return;
        }
        contesto_.carica<Form10>()->MostraModale();
        break;
    }
    default:
        // The close button only hides the dialog, which ends its exec; unlike the close box, it
        // does not unload the window, so the counts stay.
        hide();
        break;
    }
}

void Form6::axButton3_Click() {
    // Each check that ran to its end is saved once (a click that got through all the same does nothing).
    if (inCorso_ || !daSalvare_) return;
    Sistema& s = contesto_.sistema();
    std::array<std::int64_t, CategoriePremiate> conteggi{};
    Denaro vinta = 0;
    QString errore;
    // The loop stops at the first amount that cannot be read or at an overflow, and errore names
    // which.
    for (std::size_t i = 0; i < CategoriePremiate && errore.isEmpty(); ++i) {
        conteggi[i] = lblPunti[i]->text().toLongLong();
        const auto premio = LeggiVincita(Testo(txtCifre[i]));
        if (!premio) {
            errore = QStringLiteral("l'importo \"%1\" non è valido").arg(txtCifre[i]->text());
            break;
        }
        // ProdottoVincita gives prize times count and is empty on overflow; the running sum is
        // checked with __builtin_add_overflow as well.
        const auto prodotto = ProdottoVincita(*premio, conteggi[i]);
        if (!prodotto || __builtin_add_overflow(vinta, *prodotto, &vinta)) errore = QStringLiteral("importo troppo grande");
    }
    // The amount spent is the system's cost, recorded beside the winnings.
    const Denaro spesa = CostoSistema(s);
    // A failed save that gives no reason gets a generic one, so the box always says something.
    if (errore.isEmpty() && !AggiungiAlRegistroVincite(conteggi, vinta, spesa, errore) && errore.isEmpty())
        errore = QStringLiteral("salvataggio non riuscito");
    if (!errore.isEmpty()) {
        MsgBox(MsgErroreSeguente + errore, Pulsanti::OK, Icona::Critical, TitoloSalvaEsito);
        return;
    }
    // The flag is cleared only after a save that succeeded, so a failed save can be tried again.
    daSalvare_ = false;
    axButton3->setEnabled(false);
    MsgBox(QStringLiteral("Salvataggio eseguito con successo."), Pulsanti::OK, Icona::Information, TitoloSalvaEsito);
}

void Form6::axButton4_Click() {
    // Clearing the boxes fires ColonnaDigitata, which forgets a finished check, since the emptied
    // column no longer reads.
    for (QLineEdit* t : Text1) t->clear();
    Text1[0]->setFocus();
    // Any new column typed here can be stored.
    axButton5->setEnabled(true);
}

void Form6::axButton5_Click() {
    std::array<std::string, 7> caselle;
    for (std::size_t i = 0; i < 7; ++i) caselle[i] = Testo(Text1[i]);
    const std::string oggi = Oggi().toString(Qt::ISODate).toStdString();
    const ColonnaDaMemorizzare colonna = LeggiColonnaDaMemorizzare(caselle, oggi);
    // An incomplete column returns without a message.
    if (colonna.esito == EsitoColonnaDaMemorizzare::Incompleta) return;
    if (colonna.esito == EsitoColonnaDaMemorizzare::NonValida) {
        MsgBox(QString::fromUtf8(MsgColonnaNonValida), Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
        return;
    }
    // Stored under today's date: a clock behind the archive would put the draw out of its order.
    std::optional<QString> ultima;
    QString errore;
    // Unlike the hand-entry window, a last date that cannot be read stops here with its error.
    if (!DataUltimaEstrazione(DbArchivio(), ultima, errore)) {
        MsgBox(MsgErroreSeguente + errore, Pulsanti::OK, Icona::Critical, QStringLiteral("Errore"));
        return;
    }
    // Today's date is refused whenever MotivoOggiNonAmmesso gives a reason, and that reason is
    // shown as the message.
    if (const std::string motivo = MotivoOggiNonAmmesso(oggi, ultima.value_or(QString()).toStdString()); !motivo.empty()) {
        MsgBox(QString::fromStdString(motivo), Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
        return;
    }
    const EsitoAggiunta aggiunta = AggiungiEstrazione(colonna.estrazione);
    if (aggiunta.giaInArchivio) {
        MsgBox(MsgGiaInArchivio(*aggiunta.giaInArchivio, colonna.estrazione), Pulsanti::OK, Icona::Exclamation,
               QStringLiteral("Attenzione"));
        return;
    }
    if (aggiunta.id == 0) {
        MsgBox(MsgErroreSeguente + aggiunta.errore, Pulsanti::OK, Icona::Critical, QStringLiteral("Errore"));
        return;
    }
    // Stored once: the column in the boxes is now the archive's last, as after the window's load.
    axButton5->setEnabled(false);
    MsgBox(QStringLiteral("La colonna è stata memorizzata con successo."), Pulsanti::OK, Icona::Exclamation,
           QStringLiteral("FINESTRA INFORMATIVA"));
}

// The menu's entry points: one loads this window and runs it modal, the other unloads it.
void MostraSpoglio(Contesto& c) { c.carica<Form6>()->MostraModale(); }

void ScaricaForm6(Contesto& c) { c.scarica<Form6>(); }

} // namespace quintora
