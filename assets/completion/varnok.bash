# Completes the options of varnok and varnok-print-preview from their own --help, so the two never
# disagree; file names are completed as usual.
complete -F _longopt varnok varnok-print-preview
