# Bash completion for quorvane: its commands, each command's options, and
# file names where a command takes a file or a folder.

_quorvane() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  if [ "$COMP_CWORD" -eq 1 ]; then
    mapfile -t COMPREPLY < <(compgen -W 'check export report print bill-again backup import-clients export-clients overdue statement mail --help --version' -- "$cur")
    return
  fi

  local options files=''
  case ${COMP_WORDS[1]} in
    check) options='--repair' ;;
    export) options='' files=-f ;;
    report) options='--from --to --paid --unpaid --both --csv' ;;
    print) options='--copies --pdf' ;;
    bill-again) options='--date' ;;
    backup) options='' files=-d ;;
    import-clients) options='--strict --dry-run' files=-f ;;
    export-clients) options='--csv --vcard' files=-f ;;
    overdue) options='--as-of --terms --csv' ;;
    statement) options='--as-of --terms --pdf --print' ;;
    mail) options='--statement --to --as-of --terms' ;;
    *) return ;;
  esac
  case $prev in
    --from | --to | --date | --copies | --as-of | --terms) return ;;  # a date or a number: nothing to offer
    --statement) return ;;  # a client's number or name
    --pdf) files=-f ;;
  esac

  if [ -z "$files" ] || [ "${cur#-}" != "$cur" ]; then
    mapfile -t COMPREPLY < <(compgen -W "$options --help --version" -- "$cur")
  else
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen "$files" -- "$cur")
  fi
}
complete -F _quorvane quorvane
