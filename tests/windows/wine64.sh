# Sourced: sets $wine to the command that runs a 64-bit Windows program. Debian's wine
# wrapper adds a hint about 32-bit Wine to every standard error; its 64-bit loader alone
# does not. Wine's own error lines (a missing DLL) stay in.
# ZORVAN_WINE overrides it (the scripts' own test runs stand-ins through `env`).
wine=wine
if [ -n "${ZORVAN_WINE:-}" ]; then
  wine=$ZORVAN_WINE
elif [ -x /usr/lib/wine/wine64 ]; then
  wine=/usr/lib/wine/wine64
  export WINELOADER=$wine
fi
# Wine's own diagnostics on standard error, as an extended regular expression: its debug
# channels' lines ("err:module:...", with the thread's number in front or not) and its
# loader's ("wine: ...").
wine_diagnostics='^([0-9a-f]{4}:)?(err|warn|fixme|trace):[[:alnum:]_]+:|^wine: '
