# SPDX-License-Identifier: MIT
# bash completion of rulelib: its commands, each command's options, the
# command after "help", the table names of "enums", folders and files for
# paths. Installed as share/bash-completion/completions/rulelib; or source it.
#
# The lists below are the tool's own; a test compares them with the tool's
# parser, so a command or an option added there must be added here too.

_rulelib_commands="list dump find explain coverage check match enums diff report help"
_rulelib_enumerations="RuleType RuleManger BillStandard XLCharacter"

# The long options of the command $1 (of the tool itself without one).
_rulelib_options() {
    case $1 in
        "") echo "--help --version" ;;
        list) echo "--help --json" ;;
        dump) echo "--help --json --csv" ;;
        find) echo "--help --type --names --one --two --json --csv" ;;
        explain) echo "--help --type --names --one --two --json --all" ;;
        coverage) echo "--help --type --names --one --two --json --csv" ;;
        check) echo "--help --format --json --column-unit --stdin-filename --ignore --quiet --strict" ;;
        match) echo "--help --json" ;;
        enums) echo "--help --json" ;;
        diff) echo "--help --keys --json" ;;
        report) echo "--help --output --keys --type --names --one --two --title" ;;
        help) echo "--help" ;;
    esac
}

# How many values follow the option $1.
_rulelib_values() {
    case $1 in
        --type) echo 1 ;;
        --names) echo 2 ;;
        --keys) echo 1 ;;
        --output) echo 1 ;;
        -o) echo 1 ;;
        --title) echo 1 ;;
        --format) echo 1 ;;
        --column-unit) echo 1 ;;
        --stdin-filename) echo 1 ;;
        --ignore) echo 1 ;;
        *) echo 0 ;;
    esac
}

# The values the option $1 takes, when they are a fixed list; "file" for a
# file's name.
_rulelib_choices() {
    case $1 in
        --format) echo "text json sarif github" ;;
        --column-unit) echo "character byte utf-16" ;;
        --stdin-filename | --keys | -o | --output) echo file ;;
    esac
}

# What the argument at position $2 (0 the first) of the command $1 is:
# "folder", "file" (a file or a folder), "command", "enumeration", or nothing to complete.
_rulelib_argument() {
    case $1:$2 in
        list:0 | find:0 | explain:0 | coverage:0 | report:0) echo folder ;;
        dump:0) echo file ;;
        diff:0 | diff:1 | check:*) echo file ;;
        help:0) echo command ;;
        enums:0) echo enumeration ;;
    esac
}

_rulelib() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local command="" position=0 skip=0 rest=0 option="" word i
    COMPREPLY=()
    # The words before the cursor: the command, then its arguments, less the
    # options and their values; after "--" every word is an argument. Bash
    # splits "--type=1" into "--type", "=" and "1".
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $word == = ]]; then
            continue
        elif ((skip > 0)); then
            skip=$((skip - 1))
        elif ((rest == 0)) && [[ $word == -- ]]; then
            rest=1
        elif ((rest == 0)) && [[ $word == -?* && $word != -[0-9]* ]]; then
            [[ $word == *=* ]] || skip=$(_rulelib_values "$word")
            option=$word
        elif [[ -z $command ]]; then
            command=$word
        else
            position=$((position + 1))
        fi
    done
    if ((skip > 0)); then
        local choices
        choices=$(_rulelib_choices "$option")
        if [[ $choices == file ]]; then
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        elif [[ -n $choices ]]; then
            mapfile -t COMPREPLY < <(compgen -W "$choices" -- "$cur")
        fi
        return
    fi
    if ((rest == 0)) && [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_rulelib_options "$command")" -- "$cur")
        return
    fi
    if [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$_rulelib_commands" -- "$cur")
        return
    fi
    case $(_rulelib_argument "$command" "$position") in
        folder)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -d -- "$cur")
            ;;
        file)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            ;;
        command) mapfile -t COMPREPLY < <(compgen -W "$_rulelib_commands" -- "$cur") ;;
        enumeration) mapfile -t COMPREPLY < <(compgen -W "$_rulelib_enumerations" -- "$cur") ;;
    esac
}

complete -F _rulelib rulelib
