#!/bin/sh
# Starts the designer; on a machine without a display says so and how to work without one.
exe="$1"; shift
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ] && [ -z "$QT_QPA_PLATFORM" ]; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so the designer window cannot open." >&2
    echo "Without a display you can still export a calendar page:" >&2
    echo "  $exe --export calendar.pdf [--year 2027] [FILE.cln]" >&2
    echo "  $exe --holidays 2027        (the national holidays of a year)" >&2
    echo "  $exe --dump FILE.cln        (a calendar file as JSON)" >&2
    exit 1
fi
exec "$exe" "$@"
