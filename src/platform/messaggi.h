#pragma once
// Message boxes, input boxes and the open/save file dialogs of the program. Every window goes
// through these functions, never through QMessageBox or QFileDialog directly, so that a test can
// install a double (InterfacciaUtente) that answers from a script and records what was shown.
// Each box and file dialog belongs to a window: the one active when it opens, else the main window
// (platform/barra_applicazioni.h); the request that reaches the backend names it.
#include <QString>
#include <memory>

class QFileDialog;
class QInputDialog;
class QMessageBox;
class QWidget;

namespace quintora {

// The program's title: the title of every message box that names none of its own.
inline const QString TitoloProgramma = QStringLiteral("Quintora3");

enum class Pulsanti { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icona { Nessuna, Critical, Question, Exclamation, Information };
enum class Risposta { OK, Cancel, Abort, Retry, Ignore, Yes, No };

// One message box as asked: text, buttons, icon, title and default button (1 = first button).
struct RichiestaMsgBox {
    QString testo;
    Pulsanti pulsanti = Pulsanti::OK;
    Icona icona = Icona::Nessuna;
    QString titolo = TitoloProgramma;
    int predefinito = 1;
    // The window the box belongs to; MsgBox gives it the default owner (ProprietarioPredefinito).
    QWidget* proprietario = nullptr;
};

struct RichiestaInputBox {
    QString prompt;
    QString titolo = TitoloProgramma;
    QString predefinito;
    // The window the box belongs to; InputBox gives it the default owner (ProprietarioPredefinito).
    QWidget* proprietario = nullptr;
};

// An open or save dialog. `filtro` is written as pairs "description|pattern", e.g.
// "Quintora files|*.qsy" or "Matrici|*.mtr|Tutti i file|*.*".
struct RichiestaFile {
    QString titolo;
    QString filtro;
    QString nomeFile;         // proposed file name (or full path)
    QString cartella;         // starting folder, empty = current
    bool chiediSovrascrittura = true;  // save dialog: ask before replacing an existing file
    // Save dialog: the extension (without the dot, e.g. "qsy") given to a typed name that does not
    // end in it.
    QString estensionePredefinita;
    // The window the dialog belongs to; when none is given, DialogoApriFile and DialogoSalvaFile
    // give it the default owner (ProprietarioPredefinito).
    QWidget* proprietario = nullptr;
};

// The backend. The program uses InterfacciaQt; tests install their own.
class InterfacciaUtente {
public:
    virtual ~InterfacciaUtente() = default;
    virtual Risposta msgBox(const RichiestaMsgBox& r) = 0;
    // Returns the text typed; `annullato` is set when the box was cancelled (the text is then empty).
    virtual QString inputBox(const RichiestaInputBox& r, bool& annullato) = 0;
    // Return the chosen path, or an empty text when the dialog was cancelled.
    virtual QString apriFile(const RichiestaFile& r) = 0;
    virtual QString salvaFile(const RichiestaFile& r) = 0;
};

// Installs a backend (not owned); nullptr puts back the real one.
void InstallaInterfacciaUtente(InterfacciaUtente* interfaccia);
InterfacciaUtente& InterfacciaCorrente();

Risposta MsgBox(const QString& testo, Pulsanti pulsanti = Pulsanti::OK, Icona icona = Icona::Nessuna,
                const QString& titolo = TitoloProgramma, int predefinito = 1);
// Returns the text typed, or an empty text when cancelled (then `annullato`, if given, is true).
QString InputBox(const QString& prompt, const QString& titolo = TitoloProgramma,
                 const QString& predefinito = QString(), bool* annullato = nullptr);
// Return the chosen path, or an empty text when the user cancelled. A name saved without the
// request's default extension at its end gets it ("ultra22" -> "ultra22.qsy", "sistema 13.10.2026"
// -> "sistema 13.10.2026.qsy"), whichever backend answered.
QString DialogoApriFile(const RichiestaFile& r);
QString DialogoSalvaFile(const RichiestaFile& r);
// `percorso` with ".estensione" added when its file name does not end in it (in any case); dots
// ending the name give way to it ("a." -> "a.qsy").
QString ConEstensionePredefinita(const QString& percorso, const QString& estensione);

// "Quintora files|*.qsy|Tutti|*.*" -> "Quintora files (*.qsy);;Tutti (*.*)".
QString FiltroQt(const QString& filtro);

// The real boxes as the real backend shows them, built but not shown (tests look at them): fixed
// border without minimise or maximise, Italian buttons ("Sì", "No", "OK", "Annulla", ...; S and N, with
// Alt or without, press "Sì" and "No"), the
// default button as asked; the file dialog with Italian captions ("Apri"/"Salva", "Annulla").
// Each is a child of the request's owner (kept above it) and stays out of the task bar.
std::unique_ptr<QMessageBox> CreaMsgBox(const RichiestaMsgBox& r);
std::unique_ptr<QInputDialog> CreaInputBox(const RichiestaInputBox& r);
std::unique_ptr<QFileDialog> CreaDialogoFile(const RichiestaFile& r, bool salva);

// Loads Qt's Italian translation of its own dialogs (qtbase_it, Debian package
// qt6-translations-l10n) for the texts the boxes above do not set; false when it is not installed.
bool InstallaTraduzioneQt();

// The real backend: QMessageBox, QInputDialog, QFileDialog.
class InterfacciaQt : public InterfacciaUtente {
public:
    Risposta msgBox(const RichiestaMsgBox& r) override;
    QString inputBox(const RichiestaInputBox& r, bool& annullato) override;
    QString apriFile(const RichiestaFile& r) override;
    QString salvaFile(const RichiestaFile& r) override;
};

} // namespace quintora
