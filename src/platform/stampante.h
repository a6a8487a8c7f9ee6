#pragma once
// The default printer, reached through one interface so that tests can put a recording printer in
// its place (as the message boxes have their double). The program uses StampanteSistema: the
// system's default printer (QPrinterInfo::defaultPrinter()), no print dialog.
//
// Each stampaPagina() is one print job of one page: one QPainter begin/end on the printer.
#include <QString>

#include "platform/pagina_stampa.h"

namespace quintora {

struct MisureStampante {
    std::int32_t larghezzaPx = 0, altezzaPx = 0;  // printable area in printer pixels
    double dpiX = 600, dpiY = 600;                // printer pixels per inch
    double larghezzaMm = 0, altezzaMm = 0;        // printable area in millimetres
    double cartaLarghezzaMm = 0, cartaAltezzaMm = 0;  // the paper, in its current orientation
    int orientamento = 1;                         // 1 portrait, 2 landscape
};

class Stampante {
public:
    virtual ~Stampante() = default;
    // Whether a default printer is installed.
    virtual bool installata() = 0;
    virtual MisureStampante misure() = 0;
    // 1 portrait, 2 landscape; a printer error is ignored.
    virtual void impostaOrientamento(int orientamento) = 0;
    // One print job titled `titolo` (TitoloLavoro): plays `pagina` over the printable area. False
    // (with `errore`) when it failed.
    virtual bool stampaPagina(const PaginaRegistrata& pagina, const QString& titolo, QString& errore) = 0;
};

// Installs a printer (not owned); nullptr puts back the system's default printer.
void InstallaStampante(Stampante* stampante);
Stampante& StampanteCorrente();

// The title of a print job: the program and what is printed, "Quintora 3.0 - " + `cosa`. The print
// queue shows it and a printer that writes files names the file and its title after it.
QString TitoloLavoro(const QString& cosa);

// The message of every command that finds no printer installed.
inline const QString MsgNessunaStampante = QStringLiteral("Nessuna stampante installata!!");

class StampanteSistema : public Stampante {
public:
    bool installata() override;
    MisureStampante misure() override;
    void impostaOrientamento(int orientamento) override;
    bool stampaPagina(const PaginaRegistrata& pagina, const QString& titolo, QString& errore) override;

private:
    int orientamento_ = 0;  // 0: the printer's own
};

} // namespace quintora
