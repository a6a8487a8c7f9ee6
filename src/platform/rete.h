#pragma once
// HTTP through Qt Network, synchronous for the caller: a local event loop waits for the answer
// (user input is held back meanwhile). Redirects are followed, TLS peers are verified, only http
// and https addresses are accepted, nothing comes from a cache.
//
// Every request ends: it fails when the server sends nothing for the silence time-out, and when the
// whole transfer has not ended by its deadline (a page: 60 s; a download: 60 s plus the time its
// size limit takes at 64 KiB/s). Sizes are enforced while the bytes arrive. A transfer that ends
// before its declared length, or with any network error, is a failed request whatever its status.
#include <QString>

namespace quintora {

// Silence time-out of a request: a server that sends nothing for this long fails the request as
// if the connection had been refused. 30 s unless changed (tests shorten it).
void ImpostaTimeoutRete(int millisecondi);
int TimeoutRete();

// Deadline of a whole page request, and the fixed part of a download's deadline. 60 s unless
// changed (tests shorten it).
void ImpostaScadenzaRete(int millisecondi);
int ScadenzaRete();

// A results page larger than this is refused (a real yearly page is about 100 KB).
inline constexpr qint64 MassimoPagina = 8LL * 1024 * 1024;
// The slowest rate a download is given time for, beyond the fixed deadline.
inline constexpr qint64 VelocitaMinimaScaricamento = 64 * 1024;  // bytes per second

// The deadline of a download whose size limit is `limite` bytes.
qint64 ScadenzaScaricamento(qint64 limite);

struct RispostaHTTP {
    bool completata = false;  // false: no whole HTTP answer (refused, time-out, cut short, too large, TLS, bad address)
    int stato = 0;            // HTTP status of the final answer
    QString testo;            // the body when the status is 200, else empty
    QString errore;           // why the request failed, for logs
};

// GET of a page as text (decoded by the charset of the answer, UTF-8 when none is named). A body
// above MassimoPagina fails the request.
RispostaHTTP GetHTML(const QString& url);

// Downloads `url` into the file `percorso`, always afresh. The data streams to a temporary file
// next to the target and the download stops as soon as it exceeds `limite` bytes; the temporary
// file replaces the target only when the whole answer (status 200) has arrived: a failed download
// leaves an earlier file untouched, and a target that exists and is not a regular file (a named
// pipe, a device) is refused. The whole download must end by `scadenzaMs` milliseconds
// (ScadenzaScaricamento(limite) when not given). Shows nothing; returns whether it succeeded.
bool ScaricaFile(const QString& url, const QString& percorso, qint64 limite, qint64 scadenzaMs = -1);

} // namespace quintora
