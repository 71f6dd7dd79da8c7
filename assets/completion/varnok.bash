# Completion of varnok and varnok-print-preview in bash. The options come from the programs' own
# --help (varnok export's from its own), so completion and program never disagree; an option's
# value is completed as what it is: a palette, a glyph set, a directory, a file, a printer.

# The long options that "$@ --help" lists.
_varnok_options() {
    "$@" --help 2> /dev/null | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u
}

# A printer: the scheduler (cups), one of the queues it knows (cups:QUEUE, from lpstat -e where the
# CUPS client is installed) or a file.
_varnok_printers() {
    local queues=()
    if command -v lpstat > /dev/null; then
        mapfile -t queues < <(lpstat -e 2> /dev/null)
    fi
    mapfile -t COMPREPLY < <(compgen -W "cups ${queues[*]/#/cups:}" -- "$cur")
    # Readline replaces only the part after a colon, so that is what is offered.
    __ltrim_colon_completions "$cur"
    [[ $cur == cups:* ]] || _filedir
}

_varnok() {
    local cur prev words cword
    _init_completion -n =: || return
    local command=("${words[0]}")
    if [[ ${words[0]} == *varnok && ${words[1]} == export && $cword -gt 1 ]]; then
        command+=(export)
    fi
    case $prev in
        --palette) mapfile -t COMPREPLY < <(compgen -W 'cyan green grey' -- "$cur"); return ;;
        --set) mapfile -t COMPREPLY < <(compgen -W 'E G' -- "$cur"); return ;;
        --format) mapfile -t COMPREPLY < <(compgen -W 'png pdf svg' -- "$cur"); return ;;
        --page) mapfile -t COMPREPLY < <(compgen -W 'picture a4 letter' -- "$cur"); return ;;
        --scale | --margin | --dpi | --paper-width) return ;;
        --glyph-files | --state-dir) _filedir -d; return ;;
        --keys | --screenshot) _filedir; return ;;
        --printer) _varnok_printers; return ;;
        --drive)
            if [[ $cur == ?=* ]]; then
                local letter=${cur%%=*}
                cur=${cur#*=}
                _filedir -d
                COMPREPLY=("${COMPREPLY[@]/#/$letter=}")
            else
                mapfile -t COMPREPLY < <(compgen -W 'A= B= C= D=' -- "$cur")
            fi
            compopt -o nospace 2> /dev/null # no blank after L=, and none outside completion
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_varnok_options "${command[@]}")" -- "$cur")
        return
    fi
    # The editor takes no file names; its only word is the command export.
    if [[ ${words[0]} == *varnok && ${#command[@]} -eq 1 ]]; then
        [[ $cword -eq 1 ]] && mapfile -t COMPREPLY < <(compgen -W export -- "$cur")
        return
    fi
    _filedir
}
complete -F _varnok varnok varnok-print-preview
