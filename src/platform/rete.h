#pragma once
// HTTP through Qt Network, synchronous for the caller: a local event loop waits for the answer
// (user input is held back meanwhile, unless the caller shows a box that can stop a download).
// Redirects are followed, TLS peers are verified, only http and https addresses are accepted,
// nothing comes from a cache.
//
// Every request ends: it fails when the server sends nothing for the silence time-out (a few
// seconds), and when the whole transfer has not ended by its deadline (about a minute), however
// the server drips its bytes. Sizes are enforced while the bytes arrive. A transfer that ends
// before its declared length, or with any network error, is a failed request whatever its status.
// Bodies are asked for uncompressed; one that comes compressed all the same is inflated here
// (platform/decompressione.h: a gzip body of several members is one body), its inflated bytes
// counted against the same size limit as they come out, and fails the request unless its
// compressed stream (the last of its gzip members) reaches its own end.
#include <QObject>
#include <QString>
#include <functional>

namespace quintora {

// Silence time-out of a request: a server that sends nothing for this long fails the request as
// if the connection had been refused. 10 s unless changed (tests shorten it).
void ImpostaTimeoutRete(int millisecondi);
int TimeoutRete();

// Deadline of a whole request, a page or a download. 60 s unless changed (tests shorten it).
void ImpostaScadenzaRete(int millisecondi);
int ScadenzaRete();

// A results page larger than this is refused (a real yearly page is about 100 KB).
inline constexpr qint64 MassimoPagina = 8LL * 1024 * 1024;

struct RispostaHTTP {
    bool completata = false;  // false: no whole HTTP answer (refused, time-out, cut short, too large, TLS, bad address)
    int stato = 0;            // HTTP status of the final answer
    // The end of the body was told by the answer (its declared length, or the end of an HTTP/2
    // stream): false when the body simply ended as the server closed the connection, which a
    // connection cut short does as well; chunked bodies included, and compressed ones however
    // many gzip members they have (a body cut right after the end of a member looks whole). The
    // caller then checks the body for its own end.
    bool fineVerificata = false;
    QString testo;            // the body when the status is 200, else empty
    QString errore;           // why the request failed, for logs
};

// GET of a page as text (decoded by the charset of the answer, UTF-8 when none is named). A body
// above MassimoPagina, as received or once inflated, fails the request.
RispostaHTTP GetHTML(const QString& url);

// A stop that the user may ask while a download waits: the handler of the stop button of the
// download's box runs inside the download's event loop and calls interrompi().
class InterruzioneRete : public QObject {
    Q_OBJECT
public:
    void interrompi();
    bool interrotta() const { return interrotta_; }

signals:
    void richiesta();  // sent once, by the first interrompi()

private:
    bool interrotta_ = false;
};

struct OpzioniScaricamento {
    // Deadline of the whole download in milliseconds; ScadenzaRete() when not given.
    qint64 scadenzaMs = -1;
    // Called as the bytes of the file arrive: how many so far, and how many the answer declared
    // (-1 when it declared none). It must not run the event loop.
    std::function<void(qint64 ricevuti, qint64 attesi)> avanzamento;
    // Given by a caller that shows a box with a stop button: the download then lets the user's
    // input through while it waits (the box must be modal, so that nothing else takes input) and
    // ends, stopped, as soon as the stop is asked, or when it was asked before.
    const InterruzioneRete* interruzione = nullptr;
};

enum class EsitoScaricamento {
    Scaricato,     // the whole answer (status 200) is in the file
    NonScaricato,  // no whole answer, or it could not be written; an earlier file is as it was
    Rifiutato,     // the file can't be made at the target: its place holds what a download must
                   // not replace (a link, a named pipe, a device, a folder, a read-only file) or
                   // its folder is missing or read-only; nothing was requested
    Interrotto,    // the user stopped it; an earlier file is as it was
};

struct RisultatoScaricamento {
    EsitoScaricamento esito = EsitoScaricamento::NonScaricato;
    QString errore;  // why it did not succeed: for a message when Rifiutato, else for logs
    explicit operator bool() const { return esito == EsitoScaricamento::Scaricato; }
};

// Downloads `url` into the file `percorso`, always afresh, stopping as soon as the data exceed
// `limite` bytes, as received or once inflated. The data go to a new file that the download makes itself beside the target (a
// name of its own, created only if nothing has it), which replaces the target only once the whole
// answer (status 200) has arrived: a failed or stopped download leaves an earlier file untouched.
// A target that is anything but a regular file (a symbolic link, whatever it points to, a named
// pipe, a device, a folder) is refused, never written through or waited on. Shows nothing.
RisultatoScaricamento ScaricaFile(const QString& url, const QString& percorso, qint64 limite,
                                  const OpzioniScaricamento& opzioni = {});

} // namespace quintora
