# Sourced: sets $wine to the command that runs a 64-bit Windows program. Debian's wine
# wrapper adds a hint about 32-bit Wine to every standard error; its 64-bit loader alone
# does not. Wine's own error lines (a missing DLL) stay in.
wine=wine
if [ -x /usr/lib/wine/wine64 ]; then
  wine=/usr/lib/wine/wine64
  export WINELOADER=$wine
fi
