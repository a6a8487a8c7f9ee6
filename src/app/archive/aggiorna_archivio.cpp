#include "app/archive/aggiorna_archivio.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <vector>

#include "app/archive/archivio.h"
#include "engine/core/formato.h"
#include "platform/cartella.h"
#include "platform/leggi_impostazione.h"
#include "platform/orologio.h"
#include "platform/pagina_risultati.h"
#include "platform/rete.h"

namespace quintora {

namespace {

// Why the update stops: what the player reads, and the technical detail for the logs.
struct Fallimento {
    QString motivo;
    QString perche;
};

// A failure of the database: the player reads that the archive could not be read or written.
Fallimento guastoDatabase(const QString& perche) {
    return {QStringLiteral("L'archivio delle estrazioni non si può leggere o scrivere."), perche};
}

QString erroreDi(const QSqlQuery& q) { return q.lastError().text(); }

void esegui(QSqlQuery& q) {
    if (!q.exec()) throw guastoDatabase(erroreDi(q));
}

void esegui(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) throw guastoDatabase(erroreDi(q));
}

// Highest id of a table (0 when empty or every id is empty).
qint64 idMassimo(QSqlDatabase& db, const QString& tabella) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select max(id) from ") + tabella) || !q.next()) throw guastoDatabase(erroreDi(q));
    return q.value(0).isNull() ? 0 : q.value(0).toLongLong();
}

void inserisciStaging(QSqlDatabase& db, qint64 id, const EstrazioneLetta& e) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into sestineTMP (id, estrazione, num1, num2, num3, num4, num5, num6, num7) "
                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(id);
    q.addBindValue(QString::fromStdString(e.estrazione));
    for (auto n : e.numeri) q.addBindValue(static_cast<int>(n));
    q.addBindValue(static_cast<int>(e.jolly));
    esegui(q);
}

QString leggibile(const std::string& iso) { return QString::fromStdString(DataLeggibile(iso)); }
QString leggibile(const QString& iso) { return leggibile(iso.toStdString()); }

// A draw element of a page that gave no draw, as the year step weighs it against the archive.
struct Scartata {
    QString data;           // ISO when `dataReale`, else the page's own text
    bool dataReale = false;
    QString perche;
};

struct Sorgente {
    std::vector<EstrazioneLetta> estrazioni;
    std::vector<Scartata> scartate;
    bool daFile = false;
    int anno = 0;     // the page's year (a page gives the draws of its own year)
    int massimo = 1;  // maximum of the progress bar
};

std::string oggiISO() { return Oggi().toString(Qt::ISODate).toStdString(); }

// Reads tmp.txt: two header lines, then one draw a line up to the first empty line or the end.
// Empty optional: the file is empty (to be deleted and replaced by the page).
std::optional<Sorgente> leggiImport(const QString& percorso) {
    // Not a file (a named pipe, a device), or far larger than a whole archive: refused unread.
    QFile file;
    if (!ApriFileProgramma(file, percorso, MassimoFileImport))
        throw Fallimento{QStringLiteral("Il file tmp.txt non si può leggere: non è un file di testo o supera %1 byte.")
                             .arg(QString::fromStdString(FormatoMigliaia(MassimoFileImport))),
                         QStringLiteral("tmp.txt non leggibile")};
    const QByteArray tutto = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Fallimento{QStringLiteral("Il file tmp.txt non si può leggere."), file.errorString()};
    file.close();
    if (tutto.isEmpty()) return std::nullopt;

    QList<QByteArray> righe = tutto.split('\n');
    if (righe.last().isEmpty()) righe.removeLast();  // the line end of the last line
    Sorgente s;
    s.daFile = true;
    s.massimo = static_cast<int>(righe.size());
    for (qsizetype i = 2; i < righe.size(); ++i) {
        QByteArray riga = righe[i];
        if (riga.endsWith('\r')) riga.chop(1);
        if (riga.isEmpty()) break;
        std::string errore;
        auto e = LeggiRigaImport(std::string_view(riga.constData(), static_cast<std::size_t>(riga.size())), &errore);
        if (!e)
            throw Fallimento{QStringLiteral("Il file tmp.txt ha un errore alla riga %1: %2.")
                                 .arg(i + 1)
                                 .arg(QString::fromStdString(errore)),
                             QString::fromStdString(errore)};
        if (!DataEstrazioneAmmessa(e->estrazione, oggiISO()))
            throw Fallimento{QStringLiteral("Il file tmp.txt ha un errore alla riga %1: la data %2 è fuori dal periodo del gioco.")
                                 .arg(i + 1)
                                 .arg(leggibile(e->estrazione)),
                             QStringLiteral("data fuori dal periodo del gioco")};
        s.estrazioni.push_back(std::move(*e));
    }
    return s;
}

// The draws of a year's page. A page that can't be read stops the update at that year, so that the
// next update, which starts from the last archived year, reads it again; only the current year's
// page may not exist yet (404) or hold no draw yet, which `avvisi` notes. A past year's page
// without draws is not the year's page.
Sorgente leggiPagina(const QString& connessione, int anno, bool annoCorrente, QStringList& avvisi) {
    const QString pagina = QStringLiteral("La pagina dei risultati del %1").arg(anno);
    const auto base = ValoreImpostazione(connessione, QString::fromLatin1(ImpostazioneServerRisultati));
    if (!base || base->trimmed().isEmpty())
        throw Fallimento{QStringLiteral("L'indirizzo del server dei risultati non è impostato."),
                         QStringLiteral("indirizzo del server dei risultati mancante")};
    const RispostaHTTP risposta = GetHTML(IndirizzoPaginaRisultati(*base, anno));
    if (!risposta.completata)
        throw Fallimento{pagina + QStringLiteral(" non si è potuta scaricare (%1).").arg(risposta.errore),
                         QStringLiteral("pagina del %1: %2").arg(anno).arg(risposta.errore)};
    Sorgente s;
    s.anno = anno;
    if (risposta.stato != 200) {
        if (risposta.stato == 404 && annoCorrente) {
            avvisi << pagina + QStringLiteral(" non è ancora pubblicata.");
            return s;
        }
        throw Fallimento{pagina + QStringLiteral(" non è disponibile: il server ha risposto con l'errore %1.").arg(risposta.stato),
                         QStringLiteral("pagina del %1: stato %2").arg(anno).arg(risposta.stato)};
    }
    // A body that ended only because the connection closed may have been cut anywhere: the page
    // must reach its own end.
    if (!risposta.fineVerificata && !risposta.testo.contains(QLatin1String("</html>"), Qt::CaseInsensitive))
        throw Fallimento{pagina + QStringLiteral(" è arrivata incompleta."),
                         QStringLiteral("pagina del %1 senza la sua fine").arg(anno)};
    const std::string oggi = oggiISO();
    PaginaRisultati letta = LeggiPaginaRisultati(risposta.testo);
    for (auto& e : letta.estrazioni)
        if (DataEstrazioneAmmessa(e.estrazione, oggi)) s.estrazioni.push_back(std::move(e));
    for (const EstrazioneScartata& e : letta.scartate) {
        Scartata x;
        x.data = QString::fromStdString(e.data);
        x.perche = e.tagliata             ? QStringLiteral("la pagina finisce a metà dell'estrazione")
                   : IsDataValida(e.data) ? QString::fromUtf8(TestoDifetto(e.difetto))
                                          : QStringLiteral("la data non si legge");
        const std::string iso = IsDataValida(e.data) ? DataToISO(e.data) : std::string();
        if (DataISOValida(iso)) {
            // A draw announced for a later day, or dated before the game, was never lost.
            if (!DataEstrazioneAmmessa(iso, oggi)) continue;
            x.data = QString::fromStdString(iso);
            x.dataReale = true;
        }
        s.scartate.push_back(std::move(x));
    }
    // Every past year had draws: a page of one that shows none is not a results page.
    if (s.estrazioni.empty() && s.scartate.empty()) {
        if (!annoCorrente)
            throw Fallimento{pagina + QStringLiteral(" non riporta alcuna estrazione."),
                             QStringLiteral("pagina del %1 senza estrazioni").arg(anno)};
        avvisi << pagina + QStringLiteral(" non riporta alcuna estrazione.");
    }
    s.massimo = std::max<int>(1, static_cast<int>(s.estrazioni.size()));
    return s;
}

// Date of the last draw in archive order; none when the archive is empty.
std::optional<QString> dataUltimaEstrazione(QSqlDatabase& db) {
    std::optional<QString> data;
    QString errore;
    if (!DataUltimaEstrazione(db, data, errore)) throw guastoDatabase(errore);
    return data;
}

using Numeri = std::array<int, 7>;  // the six numbers and the jolly

QString testoNumeri(const Numeri& n) {
    QStringList sei;
    for (std::size_t k = 0; k < 6; ++k) sei << QString::number(n[k]);
    return sei.join(QLatin1Char(' ')) + QStringLiteral(" jolly %1").arg(n[6]);
}

struct EsitoPasso {
    int aggiunte = 0;
    QList<EstrazioneNonAggiunta> nonAggiunte;
    QList<EstrazioneDiversa> diverse;
};

// One year step on the database, in one transaction.
EsitoPasso passoAnno(QSqlDatabase& db, const Sorgente& s, const AvanzamentoAggiornamento& avanzamento) {
    if (!db.transaction()) throw guastoDatabase(db.lastError().text());
    try {
        esegui(db, QStringLiteral("delete from sestineTMP"));
        if (s.daFile) {
            qint64 id = idMassimo(db, QStringLiteral("sestine"));
            for (const auto& e : s.estrazioni) inserisciStaging(db, ++id, e);
        } else {
            qint64 ultimoId = idMassimo(db, QStringLiteral("sestineTMP"));
            for (const auto& e : s.estrazioni)
                if (!InserisciTMPSuper(db, e, &ultimoId)) throw guastoDatabase(db.lastError().text());
        }

        // Merged in date order: a draw the archive lacks goes in at its date's place.
        struct Riga { QString data; Numeri numeri; };
        std::vector<Riga> staged;
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("select estrazione, num1, num2, num3, num4, num5, num6, num7 "
                                       "from sestineTMP order by estrazione, id")))
                throw guastoDatabase(erroreDi(q));
            while (q.next()) {
                Riga r;
                r.data = q.value(0).toString();
                for (int k = 0; k < 7; ++k) r.numeri[static_cast<std::size_t>(k)] = q.value(k + 1).toInt();
                staged.push_back(r);
            }
        }
        // One draw per date: the archived draws by date, read once (a page may stage many thousands).
        QHash<QString, QList<Numeri>> archiviate;
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("select estrazione, num1, num2, num3, num4, num5, num6, num7 from sestine")))
                throw guastoDatabase(erroreDi(q));
            while (q.next()) {
                Numeri n;
                for (int k = 0; k < 7; ++k) n[static_cast<std::size_t>(k)] = q.value(k + 1).toInt();
                archiviate[q.value(0).toString()] << n;
            }
        }
        EsitoPasso esito;
        int valore = 0;
        for (const Riga& r : staged) {
            const auto archiviata = archiviate.constFind(r.data);
            if (r.numeri[0] == 0) {
                // nothing to take
            } else if (archiviata != archiviate.cend()) {
                if (!archiviata->contains(r.numeri))
                    esito.diverse << EstrazioneDiversa{leggibile(r.data), testoNumeri(archiviata->first()),
                                                       testoNumeri(r.numeri), s.daFile};
            } else if (!s.daFile && r.data.left(4).toInt() != s.anno) {
                esito.nonAggiunte << EstrazioneNonAggiunta{
                    leggibile(r.data), QStringLiteral("è sulla pagina del %1, non su quella del suo anno").arg(s.anno)};
            } else {
                Estrazione e;
                e.estrazione = r.data.toStdString();
                for (std::size_t k = 0; k < 7; ++k) e.num[k + 1] = static_cast<std::int16_t>(r.numeri[k]);
                QString errore;
                if (InserisciEstrazioneAlSuoPosto(db, e, errore) == 0) throw guastoDatabase(errore);
                archiviate[r.data] << r.numeri;
                ++esito.aggiunte;
            }
            if (avanzamento.avanza) avanzamento.avanza(++valore);
        }
        // The page's draws that could not be taken, unless the archive has their date all the same.
        for (const Scartata& x : s.scartate)
            if (!x.dataReale || !archiviate.contains(x.data))
                esito.nonAggiunte << EstrazioneNonAggiunta{x.dataReale ? leggibile(x.data) : x.data, x.perche};
        esegui(db, QStringLiteral("delete from sestineTMP"));
        if (!db.commit()) throw guastoDatabase(db.lastError().text());
        return esito;
    } catch (...) {
        if (!db.rollback()) qWarning("rollback: %s", qPrintable(db.lastError().text()));
        throw;
    }
}

// The lines of a list, at most MassimoRigheElenco, then "e altre N".
QString elenco(const QString& titolo, const QStringList& righe) {
    if (righe.isEmpty()) return {};
    QString testo = QStringLiteral("\r\r") + titolo;
    for (qsizetype i = 0; i < righe.size() && i < MassimoRigheElenco; ++i) testo += QStringLiteral("\r") + righe[i];
    if (righe.size() > MassimoRigheElenco)
        testo += QStringLiteral("\re altre %1").arg(righe.size() - MassimoRigheElenco);
    return testo;
}

QString quante(int n) { return n == 0 ? QStringLiteral("nessuna") : QString::fromStdString(FormatoMigliaia(n)); }

} // namespace

MessaggioAggiornamento MessaggioFineAggiornamento(const RisultatoAggiornamento& r) {
    QStringList nonAggiunte, diverse;
    for (const auto& e : r.nonAggiunte) nonAggiunte << e.data + QStringLiteral(": ") + e.perche + QLatin1Char('.');
    for (const auto& e : r.diverse)
        diverse << QStringLiteral("%1: in archivio %2, %3 %4.")
                       .arg(e.data, e.archivio, e.daFile ? QStringLiteral("nel file tmp.txt") : QStringLiteral("sulla pagina"),
                            e.fonte);
    QString note = elenco(QStringLiteral("Estrazioni non aggiunte:"), nonAggiunte) +
                   elenco(QStringLiteral("Estrazioni diverse da quelle in archivio (l'archivio le tiene com'erano):"), diverse);
    if (!r.avvisi.isEmpty()) note += QStringLiteral("\r\r") + r.avvisi.join(QLatin1Char('\r'));
    if (r.importRimasto)
        note += QStringLiteral("\r\rLe estrazioni del file tmp.txt sono in archivio, ma il file non si è potuto eliminare: "
                               "toglierlo dalla cartella del programma.");

    if (r.esito == EsitoAggiornamento::Completato) {
        const bool pulito = note.isEmpty();
        return {(pulito ? QStringLiteral("Aggiornamento completato con successo!") : QStringLiteral("Aggiornamento completato."))
                    + QStringLiteral("\rEstrazioni aggiunte: %1.").arg(quante(r.aggiunte)) + note,
                QStringLiteral("FINE AGGIORNAMENTO"), pulito ? Icona::Information : Icona::Exclamation};
    }
    QString testo = QStringLiteral("Aggiornamento NON effettuato!");
    if (!r.motivo.isEmpty()) testo += QLatin1Char('\r') + r.motivo;
    if (r.aggiunte == 1)
        testo += QStringLiteral("\rL'estrazione aggiunta prima resta in archivio.");
    else if (r.aggiunte > 1)
        testo += QStringLiteral("\rLe %1 estrazioni aggiunte prima restano in archivio.").arg(quante(r.aggiunte));
    return {testo + note, QStringLiteral("Attenzione"), Icona::Critical};
}

bool InserisciTMPSuper(QSqlDatabase& db, const EstrazioneLetta& e, qint64* ultimoId) {
    try {
        const qint64 id = (ultimoId ? *ultimoId : idMassimo(db, QStringLiteral("sestineTMP"))) + 1;
        inserisciStaging(db, id, e);
        if (ultimoId) *ultimoId = id;
        return true;
    } catch (const Fallimento&) {
        return false;
    }
}

bool AggiornaParametriSestine(const QString& connessione, QString* errore) {
    QSqlDatabase db = QSqlDatabase::database(connessione, false);
    if (!db.isOpen() || !db.transaction()) {
        if (errore) *errore = QStringLiteral("database non disponibile");
        return false;
    }
    try {
        struct Riga { qint64 rowid; QVariant id; std::array<std::int16_t, 6> numeri; bool completa; };
        std::vector<Riga> righe;
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("select rowid, id, num1, num2, num3, num4, num5, num6, Pari, DisPari, somma "
                                       "from sestine order by id, rowid")))
                throw guastoDatabase(erroreDi(q));
            while (q.next()) {
                Riga r;
                r.rowid = q.value(0).toLongLong();
                r.id = q.value(1);
                for (int k = 0; k < 6; ++k) r.numeri[static_cast<std::size_t>(k)] = NumeroArchiviato(q.value(k + 2).toLongLong());
                // A row without six valid numbers has no parameters to compute: it is left alone.
                r.completa = !SeiNumeriValidi(r.numeri) ||
                             (!q.value(8).isNull() && !q.value(9).isNull() && !q.value(10).isNull() && q.value(10).toInt() != 0);
                righe.push_back(r);
            }
        }
        // Empty ids sort first: the counter starts from the last row's id.
        qint64 contatore = righe.empty() || righe.back().id.isNull() ? 0 : righe.back().id.toLongLong();
        QSqlQuery assegnaId(db);
        assegnaId.prepare(QStringLiteral("update sestine set id = ? where rowid = ?"));
        QSqlQuery parametri(db);
        parametri.prepare(QStringLiteral("update sestine set Pari = ?, DisPari = ?, somma = ? where rowid = ?"));
        for (const Riga& r : righe) {
            if (r.id.isNull() || r.id.toLongLong() == 0) {
                assegnaId.addBindValue(++contatore);
                assegnaId.addBindValue(r.rowid);
                esegui(assegnaId);
            }
            if (!r.completa) {
                const auto p = CalcolaParametri(r.numeri);
                parametri.addBindValue(static_cast<int>(p.Pari));
                parametri.addBindValue(static_cast<int>(p.DisPari));
                parametri.addBindValue(static_cast<int>(p.somma));
                parametri.addBindValue(r.rowid);
                esegui(parametri);
            }
        }
        if (!db.commit()) throw guastoDatabase(db.lastError().text());
        return true;
    } catch (const Fallimento& f) {
        db.rollback();
        if (errore) *errore = f.perche;
        return false;
    }
}

namespace {

RisultatoAggiornamento aggiornaArchivio(const QString& connessione, const QString& cartellaProgramma,
                                        const AvanzamentoAggiornamento& avanzamento, std::optional<int> annoCorrente) {
    RisultatoAggiornamento risultato;
    QSqlDatabase db = QSqlDatabase::database(connessione, false);
    if (!db.isOpen()) {
        risultato.motivo = QStringLiteral("L'archivio delle estrazioni non è aperto.");
        risultato.dettaglio = QStringLiteral("database non aperto");
        return risultato;
    }

    // The last draw in archive order gives the first year.
    int primoAnno = 0;
    {
        std::optional<QString> ultima;
        try {
            ultima = dataUltimaEstrazione(db);
        } catch (const Fallimento& f) {
            risultato.motivo = f.motivo;
            risultato.dettaglio = f.perche;
            return risultato;
        }
        if (!ultima) {
            risultato.esito = EsitoAggiornamento::ArchivioVuoto;
            risultato.motivo = QStringLiteral("L'archivio non contiene alcuna estrazione da cui partire.");
            return risultato;
        }
        // A date out of the game's period would make the update ask for thousands of years, or
        // for none at all.
        const QString data = *ultima;
        if (!DataEstrazioneAmmessa(data.toStdString(), oggiISO())) {
            risultato.motivo = QStringLiteral("La data dell'ultima estrazione dell'archivio (%1) non è valida.")
                                   .arg(DataISOValida(data.toStdString()) ? leggibile(data) : data);
            risultato.dettaglio = QStringLiteral("data dell'ultima estrazione non valida: %1").arg(data);
            return risultato;
        }
        primoAnno = data.left(4).toInt();
    }
    const int ultimoAnno = annoCorrente.value_or(Oggi().year());
    const QString percorsoImport = cartellaProgramma + QLatin1Char('/') + QLatin1String(NomeFileImport);

    try {
        bool importLetto = false;  // tmp.txt is read once an update, also when it could not be removed
        for (int anno = primoAnno; anno <= ultimoAnno; ++anno) {
            std::optional<Sorgente> sorgente;
            if (!importLetto && QFile::exists(percorsoImport)) {
                importLetto = true;
                sorgente = leggiImport(percorsoImport);
                if (!sorgente && !QFile::remove(percorsoImport))
                    throw Fallimento{QStringLiteral("Il file tmp.txt è vuoto e non si può eliminare: toglierlo dalla cartella del programma."),
                                     QStringLiteral("tmp.txt vuoto non eliminabile")};
            }
            if (!sorgente) {
                if (avanzamento.attesaPagina) avanzamento.attesaPagina(anno);
                sorgente = leggiPagina(connessione, anno, anno == ultimoAnno, risultato.avvisi);
            }
            if (avanzamento.iniziaAnno) avanzamento.iniziaAnno(sorgente->massimo);
            const EsitoPasso esito = passoAnno(db, *sorgente, avanzamento);
            risultato.aggiunte += esito.aggiunte;
            risultato.nonAggiunte += esito.nonAggiunte;
            risultato.diverse += esito.diverse;
            // Read once: later steps and updates read the pages. Its draws are in the archive
            // whether or not it goes; one left behind is read again, harmlessly, by the next update.
            if (sorgente->daFile && !QFile::remove(percorsoImport)) risultato.importRimasto = true;
        }
    } catch (const Fallimento& f) {
        risultato.motivo = f.motivo;
        risultato.dettaglio = f.perche;
        AggiornaParametriSestine(connessione);
        return risultato;
    }

    QString errore;
    if (!AggiornaParametriSestine(connessione, &errore)) {
        risultato.motivo = guastoDatabase(errore).motivo;
        risultato.dettaglio = errore;
        return risultato;
    }
    risultato.esito = EsitoAggiornamento::Completato;
    return risultato;
}

} // namespace

RisultatoAggiornamento AggiornaArchivio(const QString& connessione, const QString& cartellaProgramma,
                                        const AvanzamentoAggiornamento& avanzamento, std::optional<int> annoCorrente) {
    // Out of memory anywhere: the year step in hand has been rolled back, the import file stays.
    try {
        return aggiornaArchivio(connessione, cartellaProgramma, avanzamento, annoCorrente);
    } catch (const std::bad_alloc&) {
        RisultatoAggiornamento risultato;
        risultato.motivo = QStringLiteral("La memoria non è bastata.");
        risultato.dettaglio = QStringLiteral("memoria esaurita");
        return risultato;
    }
}

} // namespace quintora
