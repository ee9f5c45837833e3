; Every text of the installer and the uninstaller that NSIS's Italian
; language files do not give, or give wrongly, in one place. The template
; (win32/NSIS.template.in) shows no text of its own but these and the stock
; Italian ones: tests/win32/installer_texts_check.sh holds it to that.
; $(^NameDA) is the display name, the installer's Name.

; Over an installed copy, before any page: the old copy is removed first
; (Sì), left to be written over (No), or nothing is done (Annulla).
LangString JcReinstall ${LANG_ITALIAN} "$(^NameDA) è già installato.$\n$\nVuoi disinstallare la versione precedente prima di installare la nuova?"
LangString JcUninstallFailed ${LANG_ITALIAN} "Non è stato possibile disinstallare la versione precedente."
LangString JcNeedsAdmin ${LANG_ITALIAN} "Per installare $(^NameDA) servono i diritti di amministratore."
LangString JcUnNeedsAdmin ${LANG_ITALIAN} "Per disinstallare $(^NameDA) servono i diritti di amministratore."

; The last line of the details and the status line once the work is done:
; NSIS has one text for both, the installer's.
LangString JcInstallCompleted ${LANG_ITALIAN} "Installazione completata"
LangString JcUninstallCompleted ${LANG_ITALIAN} "Disinstallazione completata"
LangString JcUnCompletedSubCaption ${LANG_ITALIAN} ": Disinstallazione completata"

; The stock ones mended: no space before the question mark, the capital È
; of "È possibile", "disinstallazione" spelt right.
LangString JcAbortWarning ${LANG_ITALIAN} "Sei sicuro di voler interrompere l'installazione di $(^Name)?"
LangString JcStartMenuTop ${LANG_ITALIAN} "Seleziona la cartella del menu Start in cui verranno creati i collegamenti del programma. È possibile inserire un nome per creare una nuova cartella."
LangString JcUnAbortSubtitle ${LANG_ITALIAN} "La disinstallazione non è stata completata correttamente."

; The finish page's box that starts the program.
LangString JcFinishRun ${LANG_ITALIAN} "&Avvia $(^NameDA)"

; The details list, one line for each step the stock texts do not tell.
LangString JcRegistering ${LANG_ITALIAN} "Registrazione di $(^NameDA) tra i programmi installati"
LangString JcUnregistering ${LANG_ITALIAN} "Rimozione di $(^NameDA) dai programmi installati"
