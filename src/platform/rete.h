#pragma once
// HTTP through Qt Network, synchronous for the caller: a local event loop waits for the answer
// (user input is held back meanwhile). Redirects are followed, TLS peers are verified, only http
// and https addresses are accepted, nothing comes from a cache.
#include <QString>

namespace quintora {

// Time-out of a request: a server that sends nothing for this long fails the request as if the
// connection had been refused. 30 s unless changed (tests shorten it).
void ImpostaTimeoutRete(int millisecondi);
int TimeoutRete();

struct RispostaHTTP {
    bool completata = false;  // false: no HTTP answer at all (refused, time-out, TLS, bad address)
    int stato = 0;            // HTTP status of the final answer
    QString testo;            // the body when the status is 200, else empty
    QString errore;           // why the request failed, for logs
};

// GET of a page as text (decoded by the charset of the answer, UTF-8 when none is named).
RispostaHTTP GetHTML(const QString& url);

// Downloads `url` into the file `percorso`, always afresh. The data goes to a temporary file next
// to the target, which replaces the target only when the whole answer (status 200) has arrived:
// a failed download leaves an earlier file untouched. Shows nothing; returns whether it succeeded.
bool ScaricaFile(const QString& url, const QString& percorso);

} // namespace quintora
