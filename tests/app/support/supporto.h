#pragma once
// Shared helpers of the window tests.
//
// DoppioInterfaccia: installed for its lifetime in place of the real message boxes and file
// dialogs. Script the answers before the action, in the order they will be asked:
//     DoppioInterfaccia ui;
//     ui.risposte << Risposta::Yes;            // message boxes
//     ui.testi << "100";                        // input boxes (ui.annullaInput() for a cancel)
//     ui.file << "/tmp/x.qsy";                  // open/save dialogs ("" = cancelled)
//     ... act ...
//     QCOMPARE(ui.mostrati.size(), 1);
//     QCOMPARE(ui.mostrati[0].testo, QString("Vuoi salvare il sistema in memoria?"));
// Every box shown is recorded in `mostrati`, with the window that owns it. A box with no scripted answer fails the running test
// at once (and gets Cancel/No/OK, an empty text or no file, so nothing hangs).
//
// Ambiente: a temporary program folder holding a copy of the shipped database (with the tables
// the core needs), set as the program folder for its lifetime.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/core/contesto.h"
#include "app/core/modellocolonne.h"
#include "platform/messaggi.h"
#include "platform/orologio.h"

namespace quintora {
class Form2;
class Form5;
class frmOwnMnu;
}

namespace quintora::prova {

struct BoxMostrato {
    enum class Tipo { Messaggio, Input, Apri, Salva };
    Tipo tipo = Tipo::Messaggio;
    QString testo;  // message or prompt
    QString titolo;
    Icona icona = Icona::Nessuna;
    Pulsanti pulsanti = Pulsanti::OK;
    int predefinito = 1;
    QString proposto;  // input boxes: the text offered in the box
    QString filtro;  // file dialogs
    bool chiediSovrascrittura = false;
    QPointer<QWidget> proprietario;  // the window the box was given to (its owner)
};

class DoppioInterfaccia : public InterfacciaUtente {
public:
    DoppioInterfaccia();
    ~DoppioInterfaccia() override;

    QList<Risposta> risposte;
    QStringList testi;         // answers of input boxes; a null QString() means "cancelled"
    QStringList file;          // answers of file dialogs; "" means cancelled
    QList<BoxMostrato> mostrati;

    // When set, a message box with the single button OK needs no scripted answer.
    bool confermaAutomatica = false;

    void annullaInput() { testi << QString(); }
    // Only the message boxes shown.
    QList<BoxMostrato> messaggi() const;
    // Only the input boxes shown (testo = the prompt).
    QList<BoxMostrato> inputChiesti() const;

    Risposta msgBox(const RichiestaMsgBox& r) override;
    QString inputBox(const RichiestaInputBox& r, bool& annullato) override;
    QString apriFile(const RichiestaFile& r) override;
    QString salvaFile(const RichiestaFile& r) override;

private:
    void nonPrevisto(const QString& cosa);
};

// While it lives, the program's today is `giorno` (by default a day after the shipped archive's
// last draw), so that a test reads one day from start to end, midnight included.
class GiornoFisso {
public:
    explicit GiornoFisso(QDate giorno = QDate(2027, 3, 15)) { ImpostaOggi(giorno); }
    ~GiornoFisso() { ImpostaOggi(std::nullopt); }
    GiornoFisso(const GiornoFisso&) = delete;
    GiornoFisso& operator=(const GiornoFisso&) = delete;
};

class Ambiente {
public:
    Ambiente();
    ~Ambiente();
    QString cartella() const { return dir_.path(); }
    QString percorsoDb() const;
    // Runs SQL on the database through a connection of its own (the program's may be open too).
    bool esegui(const QString& sql);
    int righe(const QString& tabella);

private:
    QTemporaryDir dir_;
};

// The set-up most window tests share: a temporary program folder, the program started on it and
// its main window. A test class derives from it, calls QVERIFY(avviaProgramma()) in init() and
// chiudiProgramma() in cleanup(), and has amb, c and m at hand in between.
class ProgrammaAvviato {
protected:
    // False (and the running test failed) when the start-up failed.
    bool avviaProgramma();
    // Destroys the context (every window with it), then the program folder.
    void chiudiProgramma();

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<Contesto> c;
    frmOwnMnu* m = nullptr;
};

// Every text a window shows, sorted: its title, the texts of its labels, buttons, check and option
// boxes, group titles, list and combo entries and grid headers, and each tooltip as "tip: " and
// its text. Widgets hidden on purpose (and what they hold) and empty texts are left out. Comparing
// it with the list a window should show catches a changed, missing or extra caption.
QStringList testiFinestra(const QWidget* finestra);

// The line the outcome box shows after a run the player stopped: its text while shown, empty when
// hidden (a run that was not stopped).
QString lineaInterruzione(const Form5* f5);

// A context for tests: no splash pause.
std::unique_ptr<Contesto> nuovoContesto();
// A context started on the environment's database; nullptr (test failed) when the start-up fails.
std::unique_ptr<Contesto> avvia(Ambiente& ambiente);
// Destroys the windows whose deletion is pending.
void distruggiSospese();
// While it lives, every window shown modal is recorded by its class name (without the namespace)
// and closed at once, so a command that opens a dialog returns.
class ChiudiModali {
public:
    ChiudiModali();
    QStringList chiuse;

private:
    QTimer timer_;
};

// Fills the main window's column grid with `righe` listed columns of the set `insieme` (1 2 3 4 5 6
// each), as a listing would, and sets ListaCol.
void elencaRighe(frmOwnMnu* m, int righe, InsiemeColonne insieme);
// "VISUALIZZA", then the listed rows prima..ultima (0-based) selected with the mouse, as a player
// selects them: a click on the first row, a click with Shift on the last.
void elencaESeleziona(frmOwnMnu* m, int prima, int ultima);
// "Aggiungi colonna" with the six numbers typed in the dialog, to the reduced or to the conditioned
// columns, and "OK".
void aggiungiColonnaAMano(Contesto& c, frmOwnMnu* m, const std::array<int, 6>& numeri, bool alleRidotte);
// Ticks (or unticks) the boxes of the given numbers by code.
void spunta(frmOwnMnu* m, std::initializer_list<int> numeri, bool valore = true);
// Ticks the numbers 1..n.
void spuntaPrimi(frmOwnMnu* m, int n);

// Runs `azione` once, the first time `condizione` holds while the event loop runs (for a modal
// dialog or a progress point inside a command). Checked every few milliseconds while the returned
// timer lives.
std::unique_ptr<QTimer> quando(std::function<bool()> condizione, std::function<void()> azione);

// Runs `azione` on every window of class F the moment it is shown, from the window's own show
// event (sent while show() runs), for as long as the returned object lives. Unlike a timer that
// polls, it never misses a window that a synchronous command shows and takes away again before the
// event loop gets a turn.
class AllaMostra : public QObject {
public:
    explicit AllaMostra(std::function<void(QObject*)> azione);
    ~AllaMostra() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    std::function<void(QObject*)> azione_;
};

template <class F> std::unique_ptr<AllaMostra> allaMostra(std::function<void(F*)> azione) {
    return std::make_unique<AllaMostra>([azione = std::move(azione)](QObject* o) {
        if (auto* f = dynamic_cast<F*>(o)) azione(f);
    });
}

// Runs `azione` at every progress point (Form2::Avanza, where a stop asked is honoured) of every
// progress window shown while the returned object lives, whatever the speed of the computation.
std::unique_ptr<AllaMostra> adOgniPunto(std::function<void(Form2*)> azione);

// The running test function and data row, as QtTest names them.
QByteArray provaInCorso();
// Waits of the running test for a window (quandoVisibile, modale.h): registered while they wait,
// they leave when the window showed (the timer is destroyed). verificaAttese() ends the waits left
// and returns how many there were; ProgrammaAvviato::chiudiProgramma() fails the test when any.
void registraAttesa(QTimer* attesa);
int verificaAttese();

// A column table of six rows holding `colonne`.
TabellaColonne tabella(const std::vector<std::array<int, 6>>& colonne);
// Conditioned columns as a development would leave them (NumCondizionate, panel 2).
void impostaCondizionate(Sistema& s, const std::vector<std::array<int, 6>>& colonne);
// Every six-number column of the forecast in lexicographic order, as conditioned columns.
void condizionateDalPronostico(Sistema& s);
// The numbers of column c of a table.
std::vector<int> colonnaDi(const TabellaColonne& t, std::int32_t c);

} // namespace quintora::prova
