/*
 * Builds the reduction settings dialog and runs the reduction the player chooses in it. The
 * guarantee, method and compression choices are exclusive groups of push buttons that stay down,
 * and "100%" is a separate button of the same kind. The toggle handlers keep LivelloCompressione
 * in the context's reduction parameters matched to the selected method and compression, and they
 * show or hide the compression frame. "Avvia" reads the choices through Scelta() and sends them to
 * one of three runs: the compressed cover ("metodo 4" with "Ultra"), the cover ("metodo 4"), or
 * the engine (methods 1 to 3). Each run closes the dialog, works under the Form2 progress dialog
 * and ends with the Form5 outcome box.
 */
#include "app/reduction/form4.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/esito_riduzione.h"
#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/core/pulsanti.h"
#include "app/core/visualizzazione.h"
#include "engine/reduction/riduzione.h"
#include "platform/messaggi.h"

namespace quintora {
namespace {

// Caption of the message boxes that this dialog raises.
const QString Attenzione = QStringLiteral("Attenzione");

QString Q(const std::string& s) { return QString::fromStdString(s); }

// With `bloccato` the button is checkable, so it stays down once pressed. Auto-default is off so
// that a focused button never becomes the dialog's default; Enter is routed to "Avvia" at the end
// of the constructor.
QPushButton* pulsante(QWidget* padre, const char* nome, const QString& testo, bool bloccato) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setCheckable(bloccato);
    if (bloccato) MostraPremuto(b);
    b->setAutoDefault(false);
    b->setMinimumHeight(26);
    return b;
}

// Checking one member unchecks the previous one, which then emits toggled(false); every handler
// below ignores that call through its `if (su)` test. The group is parented to the dialog, so it
// lives as long as the dialog does.
QButtonGroup* gruppo(QObject* padre, std::initializer_list<QPushButton*> opzioni) {
    auto* g = new QButtonGroup(padre);
    g->setExclusive(true);
    for (QPushButton* b : opzioni) g->addButton(b);
    return g;
}

} // namespace

Form4::Form4(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form4"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Impostazione tipo di riduzione"));

    Option1 = pulsante(this, "Option1", QStringLiteral("Garanzia 5 punti"), true);
    Option2 = pulsante(this, "Option2", QStringLiteral("Garanzia 4 punti"), true);
    Option3 = pulsante(this, "Option3", QStringLiteral("Garanzia 3 punti"), true);
    Option11 = pulsante(this, "Option11", QStringLiteral("Garanzia 2 punti"), true);
    gruppo(this, {Option1, Option2, Option3, Option11});
    // The starting choices are set before the toggled connections further down exist, so no
    // handler runs during construction and the level keeps the value Form_Load gives it.
    Option1->setChecked(true);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Option4 = pulsante(Frame1, "Option4", QStringLiteral("metodo 1"), true);
    Option5 = pulsante(Frame1, "Option5", QStringLiteral("metodo 2"), true);
    Option6 = pulsante(Frame1, "Option6", QStringLiteral("metodo 3"), true);
    Option7 = pulsante(Frame1, "Option7", QStringLiteral("metodo 4"), true);
    gruppo(this, {Option4, Option5, Option6, Option7});
    Option4->setChecked(true);
    auto* metodi = new QVBoxLayout(Frame1);
    for (QPushButton* b : {Option4, Option5, Option6, Option7}) metodi->addWidget(b);

    // Belongs to no group, so it toggles on its own; while it is down the compression frame stays
    // hidden.
    Check1 = pulsante(this, "Check1", QStringLiteral("100%"), true);
    Check1->setChecked(true);

    Frame2 = new QGroupBox(QStringLiteral("Compressione"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Option8 = pulsante(Frame2, "Option8", QStringLiteral("Minima"), true);
    Option9 = pulsante(Frame2, "Option9", QStringLiteral("Media"), true);
    Option10 = pulsante(Frame2, "Option10", QStringLiteral("Massima"), true);
    Option12 = pulsante(Frame2, "Option12", QStringLiteral("Ultra"), true);
    gruppo(this, {Option8, Option9, Option10, Option12});
    Option9->setChecked(true);
    auto* compressioni = new QVBoxLayout(Frame2);
    for (QPushButton* b : {Option8, Option9, Option10, Option12}) compressioni->addWidget(b);

    axButton1 = pulsante(this, "axButton1", QStringLiteral("Avvia"), false);
    axButton2 = pulsante(this, "axButton2", QStringLiteral("Annulla"), false);

    // Rows run as follows: each of the four guarantees fills rows 0 to 3 across both columns;
    // Frame1 then takes rows 4 and 5 of column 0; Check1 sits in row 4 of column 1 with the
    // compression holder beneath it in row 5; the two buttons share row 6.
    auto* layout = new QGridLayout(this);
    int riga = 0;
    for (QPushButton* b : {Option1, Option2, Option3, Option11}) layout->addWidget(b, riga++, 0, 1, 2);
    layout->addWidget(Frame1, riga, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(Check1, riga, 1, Qt::AlignTop);
    // The compression frame keeps its place when hidden, so the window keeps its size.
    auto* posto = new QWidget(this);
    auto* postoLayout = new QVBoxLayout(posto);
    // With no margins the holder adds no space around Frame2.
    postoLayout->setContentsMargins(0, 0, 0, 0);
    postoLayout->addWidget(Frame2);
    QSizePolicy politica = Frame2->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    Frame2->setSizePolicy(politica);
    layout->addWidget(posto, riga + 1, 1, Qt::AlignTop);
    riga += 2;
    layout->addWidget(axButton1, riga, 0);
    layout->addWidget(axButton2, riga, 1);
    layout->setColumnMinimumWidth(0, 130);
    layout->setColumnMinimumWidth(1, 130);
    // The size with the compression shown, kept whatever shows.
    layout->activate();
    setFixedSize(sizeHint());
    // Ultra stays hidden inside Frame2, so lifting "100%" under method 1 or 2 shows only Minima,
    // Media and Massima.
    Option12->hide();
    Frame2->hide();

    // Levels for Minima, Media and Massima: method 1 uses 2, 5 and 10, and method 2 uses 40, 19
    // and 2, the same pairs that ImpostaLivello receives below. For example, method 2 with Media
    // selected sets the level to 19.
    connect(Option4, &QPushButton::toggled, this, [this](bool su) { if (su) Metodo1o2Selezionato(2, 5, 10); });
    connect(Option5, &QPushButton::toggled, this, [this](bool su) { if (su) Metodo1o2Selezionato(40, 19, 2); });
    // Method 3 forces "100%" down and locks it there. It leaves the level as the previous method
    // set it.
    connect(Option6, &QPushButton::toggled, this, [this](bool su) {
        if (!su) return;
        Option12->hide();
        Check1->setChecked(true);
        Check1->setEnabled(false);
        Frame2->hide();
    });
    connect(Option7, &QPushButton::toggled, this, [this](bool su) {
        if (!su) return;
        // "100%" is checked before the frame is shown because the Check1 handler hides the frame
        // when it goes down; in the reverse order the frame would end up hidden.
        Check1->setChecked(true);
        Check1->setEnabled(false);
        Option12->show();
        Frame2->show();
    });
    connect(Option8, &QPushButton::toggled, this, [this](bool su) { if (su) ImpostaLivello(2, 40); });
    connect(Option9, &QPushButton::toggled, this, [this](bool su) { if (su) ImpostaLivello(5, 19); });
    connect(Option10, &QPushButton::toggled, this, [this](bool su) { if (su) ImpostaLivello(10, 2); });
    // Under methods 1 and 2 the compression frame is visible exactly while "100%" is up.
    connect(Check1, &QPushButton::toggled, this, [this](bool su) { Frame2->setVisible(!su); });
    connect(axButton1, &QPushButton::clicked, this, &Form4::axButton1_Click);
    connect(axButton2, &QPushButton::clicked, this, &Form4::axButton2_Click);
    // Enter on any choice (the focus opens on "Garanzia 5 punti") starts the reduction.
    InvioPreme({Option1, Option2, Option3, Option11, Option4, Option5, Option6, Option7, Check1, Option8, Option9,
                Option10, Option12},
               axButton1);
}

// Runs on each load, so every run starts from level 0 until a method or compression handler sets
// it.
void Form4::Form_Load() { contesto_.parametriRiduzione().LivelloCompressione = 0; }

// "Minima", "Media" or "Massima" selected: the window parameter of method 1 or 2 (`metodo1`,
// `metodo2`); the other methods keep it.
void Form4::ImpostaLivello(int metodo1, int metodo2) {
    // Only methods 1 and 2 change the level. For example, Massima gives 10 under method 1 and 2
    // under method 2, while under methods 3 and 4 neither branch runs.
    auto& livello = contesto_.parametriRiduzione().LivelloCompressione;
    if (Option4->isChecked()) livello = static_cast<std::int16_t>(metodo1);
    else if (Option5->isChecked()) livello = static_cast<std::int16_t>(metodo2);
}

// Re-enables "100%", which methods 3 and 4 lock. When Ultra is the checked compression, none of
// the three branches applies and the level stays unchanged.
void Form4::Metodo1o2Selezionato(int minima, int media, int massima) {
    Option12->hide();
    Check1->setEnabled(true);
    auto& livello = contesto_.parametriRiduzione().LivelloCompressione;
    if (Option8->isChecked()) livello = static_cast<std::int16_t>(minima);
    else if (Option9->isChecked()) livello = static_cast<std::int16_t>(media);
    else if (Option10->isChecked()) livello = static_cast<std::int16_t>(massima);
    // When coming from method 4, with "100%" still down, this hides the frame that method showed.
    if (Check1->isChecked()) Frame2->hide();
}

SceltaRiduzione Form4::Scelta() const {
    SceltaRiduzione s;
    // Each chain ends on a default: guarantee 2, method 4, or Media. Compression therefore reads
    // Media when Ultra is checked, and `ultra` carries that choice instead.
    s.punti = Option1->isChecked() ? 5 : Option2->isChecked() ? 4 : Option3->isChecked() ? 3 : 2;
    s.metodo = Option4->isChecked() ? 1 : Option5->isChecked() ? 2 : Option6->isChecked() ? 3 : 4;
    s.al100 = Check1->isChecked();
    s.ultra = Option12->isChecked();
    s.compressione = Option8->isChecked() ? Compressione::Minima
                     : Option10->isChecked() ? Compressione::Massima
                                             : Compressione::Media;
    return s;
}

void Form4::MostraModale() {
    // Runs only when the context's registered Form4 is this one. exec() blocks until Chiudi()
    // calls done(), and the dialog is unloaded afterwards however it closed.
    if (contesto_.trova<Form4>() != this) return;
    exec();
    contesto_.scarica<Form4>();
}

void Form4::axButton2_Click() { Chiudi(); }

void Form4::Chiudi() {
    // When the dialog is shown without being modal, hiding it is enough; done() only ends a
    // running exec().
    hide();
    if (isModal()) done(QDialog::Rejected);
}

void Form4::axButton1_Click() {
    const SceltaRiduzione scelta = Scelta();
    // Any answer other than Yes returns with the dialog still open and nothing changed.
    if (RichiedeConferma(scelta, contesto_.sistema().NumCondizionate) &&
        MsgBox(Q(DomandaTempo), Pulsanti::YesNo, Icona::Question, Attenzione, 2) != Risposta::Yes)
        return;
    // Ultra is tested first because both branches share method 4.
    if (scelta.metodo == 4 && scelta.ultra) {
        ConclusioneComune(RiduzioneCompressa2() == StatoRiduzione::Interrotta);
    } else if (scelta.metodo == 4) {
        ConclusioneComune(RiduzioneCopertura(scelta) == StatoRiduzione::Interrotta);
    } else {
        RiduzioneMotore(scelta);
    }
}

// Closing the dialog, the system's part of the preparation and the emptied grid.
void Form4::Prepara() {
    Chiudi();
    contesto_.AnnunciaColonneCambiate();
    // Processing events here lets the closed dialog and the announced column change reach the
    // screen before the long preparation blocks the event loop.
    QCoreApplication::processEvents();
    PreparaSistemaRiduzione(contesto_.sistema());
    SvuotaGriglia(contesto_);
}

StatoRiduzione Form4::RiduzioneCompressa2() {
    Sistema& s = contesto_.sistema();
    // The guarantee is read before Chiudi() runs. Unlike the other runs, this one neither calls
    // PreparaSistemaRiduzione nor sets the system's description.
    const int punti = Scelta().punti;
    Chiudi();
    contesto_.AnnunciaColonneCambiate();
    QCoreApplication::processEvents();
    SvuotaGriglia(contesto_);
    auto* f2 = contesto_.carica<Form2>();
    f2->NascondiContatori();
    f2->Mostra();
    const EsitoCopertura esito =
        quintora::RiduzioneCompressa2(s, punti, contesto_.parametriRiduzione(), CallbackForm2(f2));
    if (esito.stato == StatoRiduzione::Fallita) MsgBox(Q(esito.messaggio));
    return esito.stato;
}

StatoRiduzione Form4::RiduzioneCopertura(const SceltaRiduzione& scelta) {
    Sistema& s = contesto_.sistema();
    // The description is set before Prepara(), which then closes the dialog and empties the grid.
    // The last callback reports each error the cover raises in a critical message box while the
    // run continues.
    s.DescrizioneSistema = DescrizioneGaranzia(scelta.punti);
    Prepara();
    auto* f2 = contesto_.carica<Form2>();
    f2->NascondiContatori();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f2->Mostra();
    const EsitoCopertura esito = quintora::RiduzioneCopertura(
        s, scelta.punti, scelta.compressione, contesto_.parametriRiduzione(), CallbackForm2(f2),
        ImpostazioniCopertura{},
        [](const std::string& messaggio) { MsgBox(Q(messaggio), Pulsanti::OK, Icona::Critical, Attenzione); });
    QApplication::restoreOverrideCursor();
    if (esito.stato == StatoRiduzione::Fallita) MsgBox(Q(esito.messaggio));
    // A cover that did not end does not claim its guarantee.
    if (esito.stato != StatoRiduzione::Completata) DescriviRiduzioneIncompleta(s);
    return esito.stato;
}

// Methods 1 to 3: the reduction engine, and for method 3 the completion to a guarantee at 100%.
void Form4::RiduzioneMotore(const SceltaRiduzione& scelta) {
    Sistema& s = contesto_.sistema();
    // ArgomentiMetodo derives everything the engine needs (description, parameters, bar maximum,
    // point threshold, engine method, points) from the choice, the current level and the number of
    // conditioned columns.
    const ArgomentiRiduzione a = ArgomentiMetodo(scelta, contesto_.parametriRiduzione().LivelloCompressione,
                                                 s.NumCondizionate);
    s.DescrizioneSistema = a.descrizione;
    // The context's whole parameter set is replaced before the run.
    contesto_.parametriRiduzione() = a.parametri;
    Prepara();
    auto* f2 = contesto_.carica<Form2>();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f2->Mostra();
    f2->ImpostaMassimo(a.massimoBarra);
    // The stop flag is read after the run, so it is cleared here in case an earlier run left it
    // set.
    s.Interrompi = false;
    std::int16_t soglia = a.SogliaPunti;
    const EsitoRiduzione esito =
        RiduciSistema(s, soglia, a.MetodoRiduzione, contesto_.parametriRiduzione(), CallbackForm2(f2));
    if (esito.stato == StatoRiduzione::Fallita) MsgBox(Q(esito.messaggio), Pulsanti::OK, Icona::Critical, Attenzione);
    QApplication::restoreOverrideCursor();
    // The completion runs on a fresh Form2 whose bar counts up to the number of conditioned
    // columns.
    if (scelta.metodo == 3 && !s.Interrompi) {
        contesto_.scarica<Form2>();
        QCoreApplication::processEvents();
        // The completion shows its own progress and outcome.
        s.Interrompi = false;
        auto* g2 = contesto_.carica<Form2>();
        g2->ImpostaMassimo(s.NumCondizionate);
        g2->Mostra();
        const EsitoRiduzione completamento =
            GarantisciSistema(s, static_cast<std::int16_t>(a.punti), CallbackForm2(g2));
        // When the completion fails, the progress dialog is removed and the message shown, and no
        // outcome box appears.
        if (completamento.stato == StatoRiduzione::Fallita) {
            contesto_.scarica<Form2>();
            MsgBox(Q(completamento.messaggio), Pulsanti::OK, Icona::Critical, Attenzione);
            return;
        }
        if (s.Interrompi) DescriviRiduzioneIncompleta(s);
        auto* f5 = contesto_.carica<Form5>();
        f5->lblIntegrali->setText(Q(completamento.esito.lblIntegrali));
        f5->lblCondizionate->setText(Q(completamento.esito.lblCondizionate));
        f5->lblRidotte->setText(Q(completamento.esito.lblRidotte));
        f5->lblPerCondizionate->setText(Q(completamento.esito.lblPerCondizionate));
        f5->lblPercRidotte->setText(Q(completamento.esito.lblPercRidotte));
        f5->MostraInterruzione(Q(completamento.esito.lblInterruzione));
        // The progress dialog is unloaded before the modal outcome box blocks.
        contesto_.scarica<Form2>();
        f5->MostraModale();
        return;
    }
    // The engine stopped (it left no reduced columns) or failed: no reduction to describe.
    if (esito.stato != StatoRiduzione::Completata) s.DescrizioneSistema = "Nessuna";
    // Method 3 comes here from a stop: in the engine, or asked once the engine had passed its last
    // progress point (the completion is then not run).
    ConclusioneComune(esito.stato == StatoRiduzione::Interrotta || (scelta.metodo == 3 && s.Interrompi));
}

void Form4::ConclusioneComune(bool interrotta) {
    // `interrotta` decides the outcome labels, including the stop line that MostraInterruzione
    // shows.
    const ValoriEsito v = ConclusioneRiduzione(contesto_.sistema(), interrotta);
    auto* f5 = contesto_.carica<Form5>();
    f5->lblIntegrali->setText(Q(v.lblIntegrali));
    f5->lblCondizionate->setText(Q(v.lblCondizionate));
    f5->lblRidotte->setText(Q(v.lblRidotte));
    f5->lblPerCondizionate->setText(Q(v.lblPerCondizionate));
    f5->lblPercRidotte->setText(Q(v.lblPercRidotte));
    f5->MostraInterruzione(Q(v.lblInterruzione));
    contesto_.scarica<Form2>();
    // The override cursor is restored before the modal box opens, so the player never waits on it
    // under a wait cursor.
    QApplication::restoreOverrideCursor();
    f5->MostraModale();
}

} // namespace quintora
