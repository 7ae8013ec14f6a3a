#!/usr/bin/env bash
# Speaks the sample's voice clips with espeak-ng (German) into data/Resources/DialogueAudio/, one WAV per
# line of data/Resources/Dialogues/DE.csv that has a voice. The file names follow the voice-over naming:
# id_DE_Speaker_Text with the text cleaned (umlauts folded, ß as s, a capital after each dropped character).
# The clips are committed; run this again only when a spoken line changes. Needs: apt-get install espeak-ng
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/data/Resources/DialogueAudio"
mkdir -p "$out"

# speak <file name> <voice> <pitch> <text>
speak() {
    espeak-ng -v "$2" -p "$3" -s 150 -w "$out/$1.wav" "$4"
    echo "$1.wav"
}

# Pip, a small bird: a high voice.
speak 00000040_DE_Pip_HalloMiaIchBinPipUndWohneHierObenAufDemZaun de+m3 85 \
    "Hallo, Mia! Ich bin Pip und wohne hier oben auf dem Zaun."
speak 00000041_DE_Pip_SchonDassDuDaBistDerGartenIstGrosSchauDichRuhigUm de+m3 85 \
    "Schön, dass du da bist! Der Garten ist groß, schau dich ruhig um."
# Mia.
speak 00000042_DE_Mia_HalloPipIchFreueMichUberDeinenGrus de+f3 60 \
    "Hallo, Pip! Ich freue mich über deinen Gruß."
