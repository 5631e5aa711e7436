# The Debian package, built from the install rules by CPack (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvoran-schach)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kalvoran <schach@kalvoran.de>")
# The libraries come from dpkg-shlibdeps; what it cannot see is written out: Qt's platform
# plugins (loaded at run time), Qt's own German texts (its file dialogs speak English without
# them), the help viewer and the fonts the window is laid out with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, xchm, fonts-liberation2, fonts-dejavu-core")
# Brings an open help window to the front on X11; speaks the moves aloud ("Züge ansagen": Qt's
# speech plugin, the speech service and its German voice).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdotool, qt6-speech-speechd-plugin, speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Schach mit deutscher Oberfläche / chess with a German interface")
# The synopsis line comes from the summary; this is the long text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Das Schachmodul der Lernsoftware Kalvoran. Zwei Personen spielen mit der
Maus gegeneinander, oder eine Person spielt gegen den eingebauten
Computergegner. Das Programm achtet auf alle Regeln, meldet Schach, Matt
und Remis, führt die Zugliste und bringt eine deutsche Hilfe mit.
.
The chess module of the Kalvoran learning suite. Two people play each
other with the mouse, or one plays the built-in computer opponent. The
program enforces every rule, announces check, mate and draws, keeps the
list of moves and comes with a German help file.
.
The package also holds schach-tool, the rules and the engine on the
command line.")
include(CPack)
